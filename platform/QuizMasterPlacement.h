#pragma once

#include "platform/Platform.h"

#include <QWidget>

// A window meant for the quiz master alone (it shows the answer, or settings the room need
// not see) opens in the middle of the quiz master's screen while the quiz master's window
// shows on another screen than the main window; otherwise it stays where it would open.
inline void placeForQuizMaster(QWidget& window, Platform& platform)
{
    if (const std::optional<QRect> area = platform.quizMasterArea())
        window.move(area->center() - QPoint(window.width() / 2, window.height() / 2));
}

// For as long as it lives, messages and dialogs open over this window of the quiz master's:
// an action started there keeps its questions there.
class ActingWindow {
public:
    ActingWindow(Platform& platform, QWidget* window) : m_platform(platform)
    {
        m_platform.setActingWindow(window);
    }
    ~ActingWindow() { m_platform.setActingWindow(nullptr); }
    ActingWindow(const ActingWindow&) = delete;
    ActingWindow& operator=(const ActingWindow&) = delete;

private:
    Platform& m_platform;
};
