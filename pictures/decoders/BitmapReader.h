#pragma once

#include "pictures/PictureLimits.h"

#include <QIODevice>
#include <QImage>
#include <QSize>

// Reads Windows bitmap files through Qt's BMP reader, after checking that the file holds
// all the pixel data its header promises, so that a cut-off file is refused rather than
// shown with made-up rows.
class BitmapReader {
public:
    // Reads a Windows bitmap as Format_RGB32; false, quietly, for anything that is not a
    // complete, readable BMP of at most maxBytes (4 bytes a pixel).
    static bool Read(QIODevice& device, QImage& target,
                     qint64 maxBytes = PictureLimits::MaxStoredBytes);
    // The size a bitmap file states, without reading its pixels; the device is left where it
    // was.
    static QSize StoredSize(QIODevice& device);
};
