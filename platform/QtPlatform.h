#pragma once

#include "platform/Platform.h"
#include "platform/SdlSound.h"

#include <QPointer>
#include <QWidget>

// The platform layer over Qt, SDL and the operating system.
class QtPlatform : public Platform {
public:
    // Dialogs are owned by this window (the main window once it exists).
    void setDialogParent(QWidget* parent) { m_parent = parent; }
    // The window whose screen windowScreen() tells.
    void setMainWindow(QWidget* window) { m_mainWindow = window; }

    // Qt filters are "Description (*.a *.b);;..." where ours are "Description|*.a;*.b|...".
    static QString toQtFilter(const QString& filter);
    // Message texts use "\r" as line break.
    static QString toDisplayText(const QString& text);

    void showMessage(const QString& text) override;
    bool askYesNo(const QString& question) override;
    bool askYesNoPresetYes(const QString& question) override;
    std::optional<QString> inputText(const QString& caption, const QString& prompt,
                                     const QString& initial) override;
    std::optional<QString> openFile(const QString& startFolder, const QString& filter) override;
    std::optional<QString> saveFile(const QString& startFolder, const QString& fileName,
                                    const QString& filter,
                                    const QString& defaultExtension) override;
    FolderChoice chooseFolder(const QString& startFolder) override;
    std::optional<int> chooseFromList(const QString& caption, const QString& prompt,
                                      const QStringList& entries) override;
    std::optional<FontChoice> chooseFont(const QString& name, int pointSize,
                                         const QColor& colour) override;
    std::optional<QColor> chooseColor(const QColor& colour) override;
    bool promptUntil(const QString& text, const std::function<bool()>& done) override;
    void playWave(const QByteArray& wave) override;
    void playWaveWithoutWaiting(const QByteArray& wave) override;
    std::chrono::steady_clock::time_point eventTime(unsigned long timestamp) override;
    int timeOfDayMs() override;
    QDate today() override;
    void sleepMs(int ms) override;
    std::vector<Screen> screens() override;
    Screen windowScreen() override;
    void openUrl(const QString& url) override;
    void setQuizMasterWindow(QWidget* window) override { m_quizMaster = window; }
    void setActingWindow(QWidget* window) override { m_acting = window; }
    std::optional<QRect> quizMasterArea() override;

    // The window the next message or dialog opens over.
    QWidget* dialogParent() const;

private:
    // The quiz master's window while it shows on another screen than the main window.
    QWidget* quizMasterElsewhere() const;

    QWidget* m_parent = nullptr;
    QWidget* m_mainWindow = nullptr;
    QPointer<QWidget> m_quizMaster;
    QPointer<QWidget> m_acting;
    SdlSound m_sound;
};
