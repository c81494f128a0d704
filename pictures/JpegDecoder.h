#pragma once

#include <QImage>
#include <QString>

// Decoding JPEG files with libjpeg.
namespace JpegDecoder {

enum class Result {
    Ok,
    NotAJpeg,     // the file cannot be opened, or its header is not a JPEG header
    DecodeFailed, // the header was readable, the image data was not
};

Result decode(const QString& path, QImage& target);

} // namespace JpegDecoder
