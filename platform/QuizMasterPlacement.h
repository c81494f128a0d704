#pragma once

#include "platform/Platform.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

// A window meant for the quiz master alone (it shows the answer, or settings the room need
// not see) opens in the middle of the quiz master's screen while the quiz master's window
// shows on another screen than the main window; otherwise it stays where it would open.
inline void placeForQuizMaster(QWidget& window, Platform& platform)
{
    if (const std::optional<QRect> area = platform.quizMasterArea())
        window.move(area->center() - QPoint(window.width() / 2, window.height() / 2));
}

// Frees a top-level window from maximised and full screen (either would keep it on the
// screen it is on) and puts it on the screen at that point, so that the geometry and state
// set next are taken there.
inline void releaseOntoScreenAt(QWidget& window, const QPoint& point)
{
    window.setWindowState(window.windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    window.winId();
    if (QScreen* screen = QGuiApplication::screenAt(point))
        window.windowHandle()->setScreen(screen);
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
