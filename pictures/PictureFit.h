#pragma once

#include "platform/Platform.h"

#include <QSize>

// Everything that decides the size and budget at which a load makes a picture, taken at one
// moment: a picture decoded for one fit is the picture a load under an equal fit makes.
struct PictureFit {
    bool toWindow = true; // fitted to the picture area, or at its own size
    QSize area;           // the main window's picture area, in window pixels
    Platform::Screen screen;
    // What a load of the formats read whole may hold beside the current picture and scene.
    qint64 loadBytes = 0;

    bool operator==(const PictureFit&) const = default;
};
