#pragma once

#include "pictures/PictureLimits.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

// Decoding JPEG files with libjpeg's default decompression settings into Format_RGB32,
// scaled by nearest-neighbour sampling to the size at which the picture is shown while the
// rows come in, so that a large picture never exists at its full size unless it is shown
// so. Grayscale comes out grey, CMYK and YCCK (Adobe's inverted form included) in their
// screen colours, and a picture with an EXIF orientation is turned or mirrored upright:
// the pixels are exactly those of the upright picture decoded in full and then scaled.
namespace JpegDecoder {

enum class Result {
    Ok,
    NotAJpeg,     // the file cannot be opened, or its header is not a JPEG header
    DecodeFailed, // the header was readable, the image data was not
    TooLarge,     // the header was readable, but the picture would need too much memory
};

// Given the size of the upright picture, the size at which it is to be shown; nothing
// refuses the picture.
using ShownSize = std::function<std::optional<QSize>(QSize upright)>;

// Decodes into target at the size shownSize chooses (the picture's own size when it is
// empty). When target already is a Format_RGB32 picture of that size, its buffer is
// refilled instead of allocating a new one. The shown picture and libjpeg's working memory
// together stay within loadBytes (libjpeg's share not below PictureLimits::MinWorkingBytes);
// a picture that needs more fails. After a failure the content of target is unspecified.
Result decode(const QString& path, QImage& target, const ShownSize& shownSize = {},
              qint64 loadBytes = PictureLimits::MaxLoadBytes);
Result decodeData(const QByteArray& data, QImage& target, const ShownSize& shownSize = {},
                  qint64 loadBytes = PictureLimits::MaxLoadBytes);

} // namespace JpegDecoder
