#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

// Runs the step from the event loop as soon as the window shows: schedule it, then open the
// window modally. The timer belongs to the window, so it ends with the window.
inline void runWhenShown(QWidget& window, std::function<void()> step)
{
    QTimer::singleShot(0, &window, [&window, step = std::move(step)]() mutable {
        if (window.isVisible())
            step();
        else
            runWhenShown(window, std::move(step));
    });
}
