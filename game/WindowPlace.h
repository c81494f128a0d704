#pragma once

#include <QRect>

// Where the main window stands: the screen that holds it, by that screen's place on the
// desktop, and whether it fills that screen. A game resumed after a crash goes back there
// while that screen is still there.
struct WindowPlace {
    QRect screen; // null before the window first shows
    bool fullScreen = false;
    bool operator==(const WindowPlace&) const = default;
};
