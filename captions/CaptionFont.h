#pragma once

#include <QFont>
#include <QString>

// A caption font as the screen shows it: sizes are points on a 96-dpi screen, turned into
// pixels here rather than left to the bitmap, whose resolution is whatever the picture
// file said. A size of 0 keeps the
// font's own size; a negative size counts like its magnitude.
inline QFont captionDisplayFont(const QString& family, int points)
{
    QFont font(family);
    const int magnitude = points < 0 ? -points : points;
    const int pixels = (magnitude * 96 + 36) / 72;
    if (pixels > 0)
        font.setPixelSize(pixels);
    return font;
}
