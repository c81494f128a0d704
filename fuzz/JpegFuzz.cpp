#include "pictures/JpegDecoder.h"
#include "pictures/PictureLoader.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>

// One input goes through both decoders of the load sequence: the JPEG decoder (header,
// EXIF orientation, colour conversion, size guard) and the BMP reader with its size guard.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    QImage jpeg;
    if (JpegDecoder::decodeData(bytes, jpeg) == JpegDecoder::Result::Ok &&
        (jpeg.isNull() || jpeg.format() != QImage::Format_RGB32))
        __builtin_trap();

    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    QImage bitmap;
    if (PictureLoader::ReadBitmap(device, bitmap) &&
        (bitmap.isNull() || bitmap.format() != QImage::Format_RGB32))
        __builtin_trap();
    return 0;
}
