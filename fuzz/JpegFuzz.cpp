#include "DecoderFuzz.h"
#include "pictures/decoders/BitmapReader.h"
#include "pictures/decoders/JpegDecoder.h"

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
    fuzzDecoder(data, size,
                [](const QByteArray& bytes, QImage& picture,
                   const PictureDecoding::ShownSize& shownSize, qint64 loadBytes) {
                    return JpegDecoder::decodeData(bytes, picture, shownSize, loadBytes) ==
                                   JpegDecoder::Result::Ok
                               ? PictureDecoding::Result::Ok
                               : PictureDecoding::Result::Unreadable;
                });

    QBuffer device;
    device.setData(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    device.open(QIODevice::ReadOnly);
    QImage bitmap;
    if (BitmapReader::Read(device, bitmap) &&
        (bitmap.isNull() || bitmap.format() != QImage::Format_RGB32))
        __builtin_trap();
    return 0;
}
