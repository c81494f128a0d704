#pragma once

#include <QSize>
#include <QtGlobal>

#include <functional>
#include <optional>

// How much memory one picture may take, so that no picture file, however it is made, takes
// the game past about 1.5 GB. Pixels are counted at 4 bytes, as the game holds them.
namespace PictureLimits {

// The picture stored in a file: larger ones are refused before anything is decoded, which
// also bounds the time a load can take.
inline constexpr qint64 MaxStoredBytes = qint64(1) << 30;

// The picture as shown (PictureBitmap, 67 megapixels): the scene holds a second picture of
// this size, and a load of the next one holds a third.
inline constexpr qint64 MaxShownBytes = qint64(1) << 28;

// All the pictures at the moment of a load: the current picture and its scene, and what
// the load holds beside them, that is the new picture and either libjpeg's working memory
// (a progressive picture keeps all its coefficients until its last scan) or the working
// bitmap of a BMP at its own size.
inline constexpr qint64 MaxLoadBytes = qint64(1152) << 20;

// libjpeg's working memory is never bounded below this: a baseline picture needs little.
inline constexpr qint64 MinWorkingBytes = qint64(32) << 20;

// A progressive picture has about ten scans; thousands of empty ones would keep the game
// busy for seconds, so more than this many count as damage.
inline constexpr int MaxScans = 100;

constexpr bool fits(qint64 width, qint64 height, qint64 maxBytes)
{
    return width >= 0 && height >= 0 && width <= maxBytes && height <= maxBytes &&
           width * height * 4 <= maxBytes;
}

// The size at which an upright picture is shown (shownSize, or its own size without one),
// or nothing when that is empty or beyond the stored-picture budget: every decoder refuses
// such a picture before it decodes.
inline std::optional<QSize>
shownWithin(const std::function<std::optional<QSize>(QSize upright)>& shownSize, QSize upright)
{
    const std::optional<QSize> shown = shownSize ? shownSize(upright) : upright;
    if (!shown || shown->isEmpty() || !fits(shown->width(), shown->height(), MaxStoredBytes))
        return std::nullopt;
    return shown;
}

} // namespace PictureLimits
