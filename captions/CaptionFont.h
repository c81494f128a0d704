#pragma once

#include <QFont>
#include <QString>

#include <algorithm>

// The largest caption font in pixels: far taller than any screen, and the largest at which
// Qt's font metrics stay sound (above about 17000 pixels the line height overflows).
inline constexpr int MaxCaptionFontPixels = 16384;

// Points on a 96-dpi screen as pixels, rounded. A negative size counts like its magnitude.
// Sizes come from files, so every 32-bit value is taken without overflow; the result is held
// at MaxCaptionFontPixels.
inline int captionFontPixels(int points)
{
    const qint64 magnitude = points < 0 ? -qint64(points) : qint64(points);
    return static_cast<int>(std::min<qint64>((magnitude * 96 + 36) / 72, MaxCaptionFontPixels));
}

// A caption font as the screen shows it: sizes are points on a 96-dpi screen, turned into
// pixels here rather than left to the bitmap, whose resolution is whatever the picture
// file said. A size of 0 keeps the font's own size.
inline QFont captionDisplayFont(const QString& family, int points)
{
    QFont font(family);
    const int pixels = captionFontPixels(points);
    if (pixels > 0)
        font.setPixelSize(pixels);
    return font;
}
