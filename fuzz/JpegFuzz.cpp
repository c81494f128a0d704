#include "pictures/BitmapReader.h"
#include "pictures/JpegDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstddef>
#include <cstdint>

// One input goes through both decoders of the load sequence: the JPEG decoder (header,
// EXIF orientation, colour conversion, scaling while decoding, size and scan guards) and
// the BMP reader with its size and completeness guards.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    QImage jpeg;
    if (JpegDecoder::decodeData(bytes, jpeg) == JpegDecoder::Result::Ok &&
        (jpeg.isNull() || jpeg.format() != QImage::Format_RGB32))
        __builtin_trap();
    // Scaled while decoding, as a fitted load does: a third of the size, and squeezed.
    for (const bool squeeze : {false, true}) {
        QSize shown;
        const auto choose = [&](QSize upright) {
            shown = squeeze ? QSize(upright.width() / 5 + 1, upright.height() * 2)
                            : QSize(upright.width() / 3 + 1, upright.height() / 3 + 1);
            return shown;
        };
        if (JpegDecoder::decodeData(bytes, jpeg, choose) == JpegDecoder::Result::Ok &&
            jpeg.size() != shown)
            __builtin_trap();
    }

    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    QImage bitmap;
    if (BitmapReader::Read(device, bitmap) &&
        (bitmap.isNull() || bitmap.format() != QImage::Format_RGB32))
        __builtin_trap();
    return 0;
}
