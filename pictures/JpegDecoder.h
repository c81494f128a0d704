#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>

// Decoding JPEG files with libjpeg: full size, libjpeg's default decompression settings,
// straight into Format_RGB32. Grayscale comes out grey, CMYK and YCCK (Adobe's inverted
// form included) in their screen colours, and a picture with an EXIF orientation is turned
// or mirrored upright.
namespace JpegDecoder {

enum class Result {
    Ok,
    NotAJpeg,     // the file cannot be opened, or its header is not a JPEG header
    DecodeFailed, // the header was readable, the image data was not
    TooLarge,     // the header was readable, but the picture would need too much memory
};

// The most pixel memory (4 bytes a pixel) a decoded picture may take: larger pictures are
// refused before anything is allocated for them.
inline constexpr qint64 MaxPictureBytes = qint64(1) << 30;

// True when a picture of this size stays within MaxPictureBytes.
constexpr bool fitsPictureMemory(qint64 width, qint64 height)
{
    return width >= 0 && height >= 0 && width <= MaxPictureBytes && height <= MaxPictureBytes &&
           width * height * 4 <= MaxPictureBytes;
}

// Decodes into target. When target already is a Format_RGB32 picture of the decoded size,
// its buffer is refilled instead of allocating a new one. After a failure the content of
// target is unspecified.
Result decode(const QString& path, QImage& target);
Result decodeData(const QByteArray& data, QImage& target);

} // namespace JpegDecoder
