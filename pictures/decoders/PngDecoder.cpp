#include "pictures/decoders/PngDecoder.h"

#include "pictures/PictureLimits.h"
#include "pictures/decoders/DecodeCancel.h"
#include "pictures/decoders/ExifOrientation.h"
#include "pictures/decoders/ImageReaderDecoder.h"
#include "pictures/decoders/UprightSampling.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <numeric>
#include <vector>

#include <png.h>

namespace PngDecoder {
namespace {

using PictureDecoding::Result;

// libpng reports a fatal error by a jump back to the setjmp of the step that called it;
// every such step is a small function below whose own locals are all trivial, so the jump
// skips no destructor. Warnings are dropped: the game has no console and no log.
[[noreturn]] void jumpBack(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void dropWarning(png_structp, png_const_charp) {}

// Owns libpng's reader and its picture information, freed on every path.
class Reader {
public:
    explicit Reader(const QByteArray& data) : m_data(data)
    {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, jumpBack, dropWarning);
        if (png)
            info = png_create_info_struct(png);
    }
    ~Reader() { png_destroy_read_struct(&png, &info, nullptr); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // libpng's source: the file in memory; asking past its end is an error.
    static void read(png_structp png, png_bytep out, size_t length)
    {
        auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
        const size_t size = size_t(reader->m_data.size());
        if (length > size - reader->m_offset)
            png_error(png, "cut off");
        std::memcpy(out, reader->m_data.constData() + reader->m_offset, length);
        reader->m_offset += length;
    }

    png_structp png = nullptr;
    png_infop info = nullptr;

private:
    const QByteArray& m_data;
    size_t m_offset = 0;
};

bool readHeader(Reader& reader)
{
    if (setjmp(png_jmpbuf(reader.png)))
        return false;
    png_set_read_fn(reader.png, &reader, Reader::read);
    png_read_info(reader.png, reader.info);
    return true;
}

// Every colour type and depth as 8-bit B, G, R, A in memory, which is Format_ARGB32 on a
// little-endian machine; opaque pictures get an alpha of 255.
bool expandToBgra(Reader& reader)
{
    if (setjmp(png_jmpbuf(reader.png)))
        return false;
    png_set_expand(reader.png);
    png_set_strip_16(reader.png);
    png_set_gray_to_rgb(reader.png);
    png_set_bgr(reader.png);
    png_set_filler(reader.png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(reader.png, reader.info);
    return true;
}

bool readRow(Reader& reader, png_bytep row)
{
    if (setjmp(png_jmpbuf(reader.png)))
        return false;
    png_read_row(reader.png, row, nullptr);
    return true;
}

uint32_t bigEndian32(const uchar* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

} // namespace

int orientation(const QByteArray& data)
{
    static const char signature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    const uint64_t size = uint64_t(data.size());
    if (size < 8 || std::memcmp(bytes, signature, 8) != 0)
        return 1;
    for (uint64_t at = 8; size - at >= 12;) {
        const uint64_t length = bigEndian32(bytes + at);
        const uchar* type = bytes + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0 || length > size - at - 12)
            break;
        if (std::memcmp(type, "eXIf", 4) == 0) {
            const int found = ExifOrientation::fromTiffBlock(bytes + at + 8, length);
            return found ? found : 1;
        }
        at += 12 + length;
    }
    return 1;
}

Result decode(const QByteArray& data, QImage& target, const PictureDecoding::ShownSize& shownSize,
              qint64 loadBytes)
{
    Reader reader(data);
    if (!reader.png || !reader.info)
        throw std::bad_alloc();
    if (!readHeader(reader))
        return Result::Unreadable;
    const png_uint_32 width = png_get_image_width(reader.png, reader.info);
    const png_uint_32 height = png_get_image_height(reader.png, reader.info);
    // Checked before a pixel is decoded: a file of a few kilobytes may claim a picture of
    // billions of pixels.
    if (!PictureLimits::fits(width, height, PictureLimits::MaxStoredBytes))
        return Result::TooLarge;
    const int turn = orientation(data);
    if (turn >= 5 || Q_BYTE_ORDER != Q_LITTLE_ENDIAN ||
        png_get_interlace_type(reader.png, reader.info) != PNG_INTERLACE_NONE)
        return ImageReaderDecoder::decode(data, "png", target, shownSize, loadBytes);

    const QSize stored(static_cast<int>(width), static_cast<int>(height));
    const std::optional<QSize> shown = PictureLimits::shownWithin(shownSize, stored);
    if (!shown)
        return Result::TooLarge;
    const qint64 shownBytes = qint64(shown->width()) * shown->height() * 4;
    if (qint64(width) * 4 > loadBytes - shownBytes)
        return Result::TooLarge;
    const png_byte colourType = png_get_color_type(reader.png, reader.info);
    const bool alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 ||
                       png_get_valid(reader.png, reader.info, PNG_INFO_tRNS) != 0;
    if (!expandToBgra(reader) || png_get_rowbytes(reader.png, reader.info) != size_t(width) * 4)
        return Result::Unreadable;

    if (target.size() != *shown || target.format() != QImage::Format_RGB32) {
        target = QImage(*shown, QImage::Format_RGB32);
        if (target.isNull())
            throw std::bad_alloc();
    }
    const Placement placement = placementFor(turn, stored, *shown);
    // The shown rows in the order of the stored rows they sample, which libpng delivers
    // from the top.
    std::vector<int> order(placement.acrossY.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return placement.acrossY[a] < placement.acrossY[b]; });
    std::vector<QRgb> row(width);
    size_t next = 0;
    for (int storedRow = 0; next < order.size(); ++storedRow) {
        if (DecodeCancel::Requested() || !readRow(reader, reinterpret_cast<png_bytep>(row.data())))
            return Result::Unreadable;
        for (; next < order.size() && placement.acrossY[size_t(order[next])] == storedRow; ++next) {
            auto* out = reinterpret_cast<QRgb*>(target.scanLine(order[next]));
            for (size_t x = 0; x < placement.acrossX.size(); ++x) {
                const QRgb pixel = row[size_t(placement.acrossX[x])];
                out[x] = (alpha ? qPremultiply(pixel) : pixel) | 0xff000000u;
            }
        }
    }
    return Result::Ok;
}

} // namespace PngDecoder
