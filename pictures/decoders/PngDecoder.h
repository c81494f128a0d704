#pragma once

#include "pictures/PictureLimits.h"
#include "pictures/decoders/PictureDecoding.h"

#include <QByteArray>
#include <QImage>

// PNG files through libpng, a row at a time: each stored row is placed into the shown rows
// that sample it as it comes in, so a large picture never exists at its full size. Every
// colour type and depth comes out as 8-bit colour, transparent areas over black; the EXIF
// chunk's orientation is honoured. Interlaced files and pictures turned by a quarter, whose
// shown rows need every stored row at once, go through Qt's PNG reader instead.
namespace PngDecoder {

// The shown picture and libpng's working memory (a row) together stay within loadBytes.
// After a failure the content of target is unspecified.
PictureDecoding::Result decode(const QByteArray& data, QImage& target,
                               const PictureDecoding::ShownSize& shownSize = {},
                               qint64 loadBytes = PictureLimits::MaxLoadBytes);

// The orientation of a PNG file's EXIF chunk (eXIf) before its image data; 1 without one.
int orientation(const QByteArray& data);

} // namespace PngDecoder
