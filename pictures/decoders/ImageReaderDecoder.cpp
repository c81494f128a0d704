#include "pictures/decoders/ImageReaderDecoder.h"

#include "pictures/PictureLimits.h"
#include "pictures/decoders/PngDecoder.h"
#include "pictures/decoders/UprightSampling.h"

#include <QBuffer>
#include <QImageIOHandler>
#include <QImageReader>

#include <algorithm>
#include <new>

namespace ImageReaderDecoder {
namespace {

using PictureDecoding::Result;

// Qt's transformations in EXIF's numbering (1 upright to 8).
int orientationOf(QImageIOHandler::Transformations transformation)
{
    switch (int(transformation)) {
    case QImageIOHandler::TransformationMirror:
        return 2;
    case QImageIOHandler::TransformationRotate180:
        return 3;
    case QImageIOHandler::TransformationFlip:
        return 4;
    case QImageIOHandler::TransformationFlipAndRotate90:
        return 5;
    case QImageIOHandler::TransformationRotate90:
        return 6;
    case QImageIOHandler::TransformationMirrorAndRotate90:
        return 7;
    case QImageIOHandler::TransformationRotate270:
        return 8;
    default:
        return 1;
    }
}

} // namespace

Result decode(const QByteArray& data, const char* format, QImage& target,
              const PictureDecoding::ShownSize& shownSize, qint64 loadBytes)
{
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return Result::Unreadable;
    QImageReader reader(&buffer, format);
    reader.setAutoTransform(false);
    const QSize stored = reader.size();
    if (!stored.isValid() || stored.isEmpty())
        return Result::Unreadable;
    // Checked before a pixel is decoded: a file of a few kilobytes may claim a picture of
    // billions of pixels.
    if (!PictureLimits::fits(stored.width(), stored.height(), PictureLimits::MaxStoredBytes))
        return Result::TooLarge;

    int orientation = orientationOf(reader.transformation());
    if (orientation == 1 && qstrcmp(format, "png") == 0)
        orientation = PngDecoder::orientation(data);
    const QSize upright = orientation >= 5 ? stored.transposed() : stored;
    const std::optional<QSize> shown = PictureLimits::shownWithin(shownSize, upright);
    if (!shown)
        return Result::TooLarge;

    // The picture at its stored size in the reader's format (a 16-bit PNG takes 8 bytes a
    // pixel), and a 32-bit copy of it when that format is not read directly, beside the
    // shown picture.
    const QImage::Format readFormat = reader.imageFormat();
    const int bitsPerPixel = readFormat == QImage::Format_Invalid
                                 ? 64
                                 : QImage::toPixelFormat(readFormat).bitsPerPixel();
    const bool direct = readFormat == QImage::Format_RGB32 || readFormat == QImage::Format_ARGB32 ||
                        readFormat == QImage::Format_ARGB32_Premultiplied;
    const qint64 pixels = qint64(stored.width()) * stored.height();
    const qint64 workingBytes = pixels * (std::max(bitsPerPixel, 8) / 8 + (direct ? 0 : 4));
    const qint64 shownBytes = qint64(shown->width()) * shown->height() * 4;
    if (workingBytes > loadBytes - shownBytes)
        return Result::TooLarge;
    // Qt's own bound, in megabytes, holds should the data not match the header.
    reader.setAllocationLimit(int(std::max<qint64>((loadBytes - shownBytes) >> 20, 1)));

    QImage picture;
    if (!reader.read(&picture) || picture.isNull())
        return Result::Unreadable;
    if (target.size() != *shown || target.format() != QImage::Format_RGB32) {
        target = QImage(*shown, QImage::Format_RGB32);
        if (target.isNull())
            throw std::bad_alloc();
    }
    sampleUpright(picture, orientation, target);
    return Result::Ok;
}

} // namespace ImageReaderDecoder
