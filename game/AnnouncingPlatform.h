/*
 * Wraps another Platform and hands each call on with its arguments and result unchanged. The calls
 * that put something before the user first run a stored callback; sounds, clock, screens, sleeping
 * and links go straight through. It keeps no state of its own beyond the reference and the
 * callback.
 */
#pragma once

#include "platform/Platform.h"

#include <functional>
#include <utility>

// The platform as the rules see it: every call goes to the real platform, and before each
// message box or dialog, which waits for the user, the game tells its windows of the state
// so far, so the fields on screen are current while the dialog is open.
class AnnouncingPlatform : public Platform {
public:
    // The platform is held by reference and must outlive this object. The callback must not be
    // empty: calling an empty std::function throws, and that would happen at the first dialog, not
    // here.
    AnnouncingPlatform(Platform& platform, std::function<void()> announce)
        : m_platform(platform), m_announce(std::move(announce))
    {
    }

    void showMessage(const QString& text) override
    {
        // The order matters: the call below returns only after the user has answered, so a later
        // notice would come too late. If the callback throws, no box opens and the exception
        // reaches the caller.
        m_announce();
        m_platform.showMessage(text);
    }
    bool askYesNo(const QString& question) override
    {
        m_announce();
        return m_platform.askYesNo(question);
    }
    bool askYesNoPresetYes(const QString& question) override
    {
        m_announce();
        return m_platform.askYesNoPresetYes(question);
    }
    std::optional<QString> inputText(const QString& caption, const QString& prompt,
                                     const QString& initial) override
    {
        m_announce();
        return m_platform.inputText(caption, prompt, initial);
    }
    std::optional<QString> openFile(const QString& startFolder, const QString& filter) override
    {
        // The arguments are references, so if one names a field that the callback changes, the
        // dialog gets the new value. The same holds for the other dialogs here.
        m_announce();
        return m_platform.openFile(startFolder, filter);
    }
    std::optional<QString> saveFile(const QString& startFolder, const QString& fileName,
                                    const QString& filter, const QString& defaultExtension) override
    {
        m_announce();
        return m_platform.saveFile(startFolder, fileName, filter, defaultExtension);
    }
    FolderChoice chooseFolder(const QString& startFolder) override
    {
        m_announce();
        return m_platform.chooseFolder(startFolder);
    }
    std::optional<int> chooseFromList(const QString& caption, const QString& prompt,
                                      const QStringList& entries) override
    {
        m_announce();
        return m_platform.chooseFromList(caption, prompt, entries);
    }
    std::optional<FontChoice> chooseFont(const QString& name, int pointSize,
                                         const QColor& colour) override
    {
        m_announce();
        return m_platform.chooseFont(name, pointSize, colour);
    }
    std::optional<QColor> chooseColor(const QColor& colour) override
    {
        m_announce();
        return m_platform.chooseColor(colour);
    }

    // The callback runs once, before the prompt opens. What changes while done is being polled is
    // not announced from here.
    bool promptUntil(const QString& text, const std::function<bool()>& done) override
    {
        m_announce();
        return m_platform.promptUntil(text, done);
    }

    // From here on nothing waits for an answer from the user, so no notice is given.
    void playWave(const QByteArray& wave) override { m_platform.playWave(wave); }
    void playWaveWithoutWaiting(const QByteArray& wave) override
    {
        m_platform.playWaveWithoutWaiting(wave);
    }
    std::chrono::steady_clock::time_point eventTime(unsigned long timestamp) override
    {
        return m_platform.eventTime(timestamp);
    }
    int timeOfDayMs() override { return m_platform.timeOfDayMs(); }
    QDate today() override { return m_platform.today(); }
    // This blocks without a notice: a caller that wants its latest changes seen during the pause
    // must announce them itself.
    void sleepMs(int ms) override { m_platform.sleepMs(ms); }
    std::vector<Screen> screens() override { return m_platform.screens(); }
    Screen windowScreen() override { return m_platform.windowScreen(); }
    void openUrl(const QString& url) override { m_platform.openUrl(url); }

private:
    // Not owned: destroying the wrapper leaves the real platform alone.
    Platform& m_platform;
    std::function<void()> m_announce;
};
