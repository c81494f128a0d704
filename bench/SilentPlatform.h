/*
 * Lets a Game be built and timed with nobody at the screen: questions return at once with a
 * refusal, no value or a default-made result, so the code that asked goes on without waiting.
 * Sounds, messages and sleeps cost only the call itself. The class keeps no state, so calls may
 * come in any order and repeat with equal results.
 */
#pragma once

#include "platform/Platform.h"

// Answers nothing and shows nothing: the measured paths run without dialogs, on a screen
// of 1920 x 1080 pixels.
class SilentPlatform : public Platform {
public:
    void showMessage(const QString&) override {}
    bool askYesNo(const QString&) override { return false; }
    std::optional<QString> inputText(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> openFile(const QString&, const QString&) override
    {
        return std::nullopt;
    }
    std::optional<QString> saveFile(const QString&, const QString&, const QString&,
                                    const QString&) override
    {
        return std::nullopt;
    }
    FolderChoice chooseFolder(const QString&) override { return {}; }
    std::optional<int> chooseFromList(const QString&, const QString&, const QStringList&) override
    {
        return std::nullopt;
    }
    std::optional<FontChoice> chooseFont(const QString&, int, const QColor&) override
    {
        return std::nullopt;
    }
    std::optional<QColor> chooseColor(const QColor&) override { return std::nullopt; }
    // Returns without ever testing the condition, so a caller such as BuzzerAssigner::run stops at
    // its first prompt.
    bool promptUntil(const QString&, const std::function<bool()>&) override { return false; }
    void playWave(const QByteArray&) override {}
    void playWaveWithoutWaiting(const QByteArray&) override {}
    // Every event gets the clock's epoch, so events cannot be told apart by time.
    std::chrono::steady_clock::time_point eventTime(unsigned long) override { return {}; }
    int timeOfDayMs() override { return 0; }
    QDate today() override { return {2000, 1, 1}; }
    void sleepMs(int) override {}
    std::vector<Screen> screens() override { return {windowScreen()}; }
    Screen windowScreen() override
    {
        return {QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1080), 1.0, QString()};
    }
    void openUrl(const QString&) override {}
};
