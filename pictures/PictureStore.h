#pragma once

#include "platform/Platform.h"

#include <QImage>
#include <QRect>

// The current picture at display size and where the main window shows it.
struct PictureStore {
    // 24-bit colour held as Format_RGB32. Empty (0 x 0) until the first successful load;
    // later loads refill it, a failed load leaves it as it was.
    QImage PictureBitmap;
    int PictureWidth = 0;
    int PictureHeight = 0;
    // Position and size of the picture area Image1 in the main window's client area.
    QRect Image1{0, 24, 200, 200};
    // The screen the picture was fitted and centred for: the one that held the main window.
    Platform::Screen Screen;
    // The size of the window's picture area it was fitted and centred for.
    QSize FittedArea;
    bool operator==(const PictureStore&) const = default;
};

// The main window's measures that picture fitting reads. The main window keeps them true;
// tests set them directly.
struct MainWindowMetrics {
    int OuterWidth = 657;   // frame included
    int ClientWidth = 657;  // the picture area: the client area below the menu bar
    int ClientHeight = 321; // below the menu bar

    QSize PictureArea() const { return {ClientWidth, ClientHeight}; }
    bool operator==(const MainWindowMetrics&) const = default;
};
