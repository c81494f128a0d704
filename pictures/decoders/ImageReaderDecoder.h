#pragma once

#include "pictures/PictureLimits.h"
#include "pictures/decoders/PictureDecoding.h"

#include <QByteArray>
#include <QImage>

// TIFF and GIF, and PNG files that cannot be read a row at a time, through Qt's image readers (the
// TIFF reader from Qt's image-format plugins): the header's size is checked against the picture
// budget before any pixel is decoded, the picture is decoded at its stored size and sampled into
// the shown size. The orientation comes from TIFF's own tag or PNG's EXIF chunk; a GIF shows its
// first frame.
namespace ImageReaderDecoder {

// format is Qt's name of the reader: "png", "tiff" or "gif". The shown picture and the
// picture at its stored size together stay within loadBytes. After a failure the content
// of target is unspecified.
PictureDecoding::Result decode(const QByteArray& data, const char* format, QImage& target,
                               const PictureDecoding::ShownSize& shownSize = {},
                               qint64 loadBytes = PictureLimits::MaxLoadBytes);

} // namespace ImageReaderDecoder
