#pragma once

#include "platform/Platform.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

// A scripted platform: records every message and request, and answers dialogs from queues
// that a test fills beforehand. A dialog without a scripted answer is cancelled.
class FakePlatform : public Platform {
public:
    // Recorded.
    QStringList messages;
    QStringList questions;
    QStringList presetYesQuestions;
    QStringList urls;
    std::vector<QByteArray> waves;
    // Sounds started without waiting for their end.
    std::vector<QByteArray> startedWaves;
    std::chrono::steady_clock::time_point eventEpoch;
    std::vector<int> sleeps;
    struct FileRequest {
        QString startFolder, fileName, filter, defaultExtension;
    };
    std::vector<FileRequest> openRequests, saveRequests;
    QStringList folderRequests;
    struct ListRequest {
        QString caption, prompt;
        QStringList entries;
    };
    std::vector<ListRequest> listRequests;
    struct InputRequest {
        QString caption, prompt, initial;
    };
    std::vector<InputRequest> inputRequests;
    std::vector<FontChoice> fontRequests;
    QStringList prompts;
    std::vector<QColor> colorRequests;
    // For each message, question, input and list dialog in turn, the window that was acting then
    // (setActingWindow), null for none.
    std::vector<const QWidget*> dialogOwners;
    QWidget* actingWindow = nullptr;
    QWidget* quizMasterWindow = nullptr;

    // Scripted answers, taken front first.
    std::deque<bool> yesNoAnswers;
    std::deque<std::optional<QString>> inputAnswers;
    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    std::deque<FolderChoice> folderAnswers;
    std::deque<std::optional<int>> listAnswers;
    std::deque<std::optional<FontChoice>> fontAnswers;
    std::deque<std::optional<QColor>> colorAnswers;

    int nowMs = 0;
    QDate todayDate{2026, 12, 17};
    // The screens of the desktop, the primary display first, and the index of the one that
    // holds the main window.
    std::vector<Screen> screenList{plainScreen(QRect(0, 0, 1920, 1080))};
    std::size_t mainWindowScreen = 0;
    // A screen that windows may take whole.
    static Screen plainScreen(const QRect& geometry, double pixelRatio = 1.0)
    {
        return {geometry, geometry, pixelRatio, QString()};
    }
    // One screen of that size alone.
    void setPrimarySize(QSize size) { screenList = {plainScreen(QRect(QPoint(0, 0), size))}; }

    // Runs inside showMessage, e.g. to check the state at the moment a message shows.
    std::function<void(const QString&)> onMessage;
    // Runs inside promptUntil, e.g. to press a buzzer while the prompt shows; the prompt
    // then closes when its condition holds, and counts as left with Esc otherwise.
    std::function<void(const QString&)> onPrompt;
    // Runs inside sleepMs, e.g. to look at a splash while it is shown.
    std::function<void(int)> onSleep;
    // Runs inside playWaveWithoutWaiting, e.g. to see what was drawn when a tone started.
    std::function<void()> onWaveStarted;

    void setActingWindow(QWidget* window) override { actingWindow = window; }
    void setQuizMasterWindow(QWidget* window) override { quizMasterWindow = window; }
    void showMessage(const QString& text) override;
    bool askYesNo(const QString& question) override;
    // Recorded in questions and in presetYesQuestions.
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
    void playWave(const QByteArray& wave) override { waves.push_back(wave); }
    void playWaveWithoutWaiting(const QByteArray& wave) override
    {
        startedWaves.push_back(wave);
        if (onWaveStarted)
            onWaveStarted();
    }
    // Event time stamps count milliseconds from eventEpoch.
    std::chrono::steady_clock::time_point eventTime(unsigned long timestamp) override
    {
        return eventEpoch + std::chrono::milliseconds(timestamp);
    }
    int timeOfDayMs() override { return nowMs; }
    QDate today() override { return todayDate; }
    void sleepMs(int ms) override
    {
        sleeps.push_back(ms);
        if (onSleep)
            onSleep(ms);
    }
    std::vector<Screen> screens() override { return screenList; }
    Screen windowScreen() override { return screenList.at(mainWindowScreen); }
    void openUrl(const QString& url) override { urls << url; }
};
