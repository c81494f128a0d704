#include "pictures/JpegDecoder.h"

#include <QFile>
#include <QTransform>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace JpegDecoder {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return. Ours jumps
// back to the setjmp of the step that called into libjpeg; every such step is a small
// function below whose own locals are all trivial, so the jump skips no destructor.
struct ErrorManager {
    jpeg_error_mgr pub; // first member: libjpeg hands back a pointer to it
    std::jmp_buf jump;
    bool dataLost = false;
};

ErrorManager& errorsOf(j_common_ptr info)
{
    return *reinterpret_cast<ErrorManager*>(info->err);
}

[[noreturn]] void jumpBack(j_common_ptr info)
{
    std::longjmp(errorsOf(info).jump, 1);
}

// Warnings (level -1) are where libjpeg reports damaged image data that it papers over:
// scan data that ends early (a file cut short, a marker in the middle of a scan) is
// filled up with zero bits, the rest of the picture turning grey, and a damaged scan is
// resynchronised with blocks left out. Such a picture is not the one the quiz master
// chose, so these count as a failed decode. The end of the file on its own ("premature end
// of JPEG file") does not: a file that lacks only its end marker gets it too, and a file
// cut inside its scan data also gets "premature end of data segment". So a progressive
// file cut exactly between two scans shows at the coarser quality of its earlier scans.
// Harmless warnings (an unknown JFIF revision, stray bytes between markers, a bad ICC
// profile) let the picture through as well.
void noteWarning(j_common_ptr info, int level)
{
    if (level >= 0)
        return;
    ++info->err->num_warnings;
    switch (info->err->msg_code) {
    case JWRN_HIT_MARKER:
    case JWRN_MUST_RESYNC:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_ARITH_BAD_CODE:
        errorsOf(info).dataLost = true;
        break;
    default:
        break;
    }
}

// libjpeg's default prints to stderr; the game has no console and no log.
void discardMessage(j_common_ptr) {}

// Owns one decompressor; destroying it frees libjpeg's memory on every path, also after
// a jump out of a failed call.
class Decompressor {
public:
    Decompressor()
    {
        info.err = jpeg_std_error(&errors.pub);
        errors.pub.error_exit = jumpBack;
        errors.pub.emit_message = noteWarning;
        errors.pub.output_message = discardMessage;
    }
    ~Decompressor() { jpeg_destroy_decompress(&info); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    ErrorManager errors{};
    // Zeroed, so that destroying it is safe even if creating it failed.
    jpeg_decompress_struct info{};
};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Where the compressed data comes from: an open file or a block of memory.
struct Source {
    std::FILE* file = nullptr;
    const unsigned char* data = nullptr;
    unsigned long size = 0;
};

bool readHeader(Decompressor& d, const Source& source)
{
    if (setjmp(d.errors.jump))
        return false;
    jpeg_create_decompress(&d.info);
    if (source.file)
        jpeg_stdio_src(&d.info, source.file);
    else
        jpeg_mem_src(&d.info, source.data, source.size);
    jpeg_save_markers(&d.info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&d.info, TRUE);
    return true;
}

bool startDecompress(Decompressor& d, J_COLOR_SPACE outSpace)
{
    if (setjmp(d.errors.jump))
        return false;
    d.info.out_color_space = outSpace;
    // libjpeg's own working memory (a progressive picture keeps all its coefficients) is
    // held to the same bound as the picture; beyond it libjpeg fails instead of growing.
    d.info.mem->max_memory_to_use = static_cast<long>(MaxPictureBytes);
    jpeg_start_decompress(&d.info);
    return true;
}

bool readRows(Decompressor& d, JSAMPARRAY rows, JDIMENSION count)
{
    if (setjmp(d.errors.jump))
        return false;
    jpeg_read_scanlines(&d.info, rows, count);
    return true;
}

// Reads 16- and 32-bit numbers of a TIFF block in its byte order.
class TiffReader {
public:
    TiffReader(const unsigned char* data, uint64_t size, bool bigEndian)
        : m_data(data), m_size(size), m_bigEndian(bigEndian)
    {
    }
    bool has(uint64_t offset, uint64_t length) const
    {
        return offset <= m_size && length <= m_size - offset;
    }
    uint32_t u16(uint64_t offset) const
    {
        const unsigned char* p = m_data + offset;
        return m_bigEndian ? (p[0] << 8 | p[1]) : (p[1] << 8 | p[0]);
    }
    uint32_t u32(uint64_t offset) const
    {
        const uint32_t high = u16(offset + (m_bigEndian ? 0 : 2));
        const uint32_t low = u16(offset + (m_bigEndian ? 2 : 0));
        return high << 16 | low;
    }

private:
    const unsigned char* m_data;
    uint64_t m_size;
    bool m_bigEndian;
};

// The orientation (1 to 8) of an EXIF APP1 block, 0 when the block is not EXIF, is
// malformed or carries no valid orientation. Only the first picture directory (IFD0)
// holds the orientation of the main picture.
int orientationFromExif(const unsigned char* data, uint64_t size)
{
    static const unsigned char exifId[6] = {'E', 'x', 'i', 'f', 0, 0};
    if (size < 6 || std::memcmp(data, exifId, 6) != 0)
        return 0;
    const unsigned char* tiff = data + 6;
    const uint64_t tiffSize = size - 6;
    if (tiffSize < 8)
        return 0;
    bool bigEndian;
    if (tiff[0] == 'I' && tiff[1] == 'I')
        bigEndian = false;
    else if (tiff[0] == 'M' && tiff[1] == 'M')
        bigEndian = true;
    else
        return 0;
    const TiffReader reader(tiff, tiffSize, bigEndian);
    if (reader.u16(2) != 42)
        return 0;
    const uint64_t directory = reader.u32(4);
    if (!reader.has(directory, 2))
        return 0;
    const uint32_t entries = reader.u16(directory);
    constexpr uint32_t orientationTag = 0x0112;
    constexpr uint32_t typeShort = 3;
    for (uint32_t i = 0; i < entries; ++i) {
        const uint64_t entry = directory + 2 + 12 * uint64_t(i);
        if (!reader.has(entry, 12))
            return 0;
        if (reader.u16(entry) != orientationTag)
            continue;
        if (reader.u16(entry + 2) != typeShort || reader.u32(entry + 4) != 1)
            return 0;
        const uint32_t value = reader.u16(entry + 8);
        return value >= 1 && value <= 8 ? static_cast<int>(value) : 0;
    }
    return 0;
}

int orientationOf(const jpeg_decompress_struct& info)
{
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
        if (marker->marker != JPEG_APP0 + 1)
            continue;
        if (const int orientation = orientationFromExif(marker->data, marker->data_length))
            return orientation;
    }
    return 1;
}

// Turns a picture stored with EXIF orientation 2 to 8 upright. Qt's 90-degree turns and
// mirrors move pixels only, without resampling.
QImage upright(QImage image, int orientation)
{
    const QTransform quarterTurn = QTransform().rotate(90);
    switch (orientation) {
    case 2:
        return std::move(image).mirrored(true, false);
    case 3:
        return std::move(image).mirrored(true, true);
    case 4:
        return std::move(image).mirrored(false, true);
    case 5:
        return image.transformed(quarterTurn).mirrored(true, false);
    case 6:
        return image.transformed(quarterTurn);
    case 7:
        return image.transformed(quarterTurn).mirrored(false, true);
    case 8:
        return image.transformed(QTransform().rotate(270));
    default:
        return image;
    }
}

// Format_RGB32 is 0xffRRGGBB in native byte order. libjpeg-turbo guarantees the 0xff in
// the fourth byte only for its "A" colour spaces; the "X" ones may leave it undefined.
constexpr J_COLOR_SPACE nativeRgb32 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

bool readRgbRows(Decompressor& d, QImage& target)
{
    uchar* const bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    std::vector<JSAMPROW> rows(d.info.output_height);
    for (JDIMENSION y = 0; y < d.info.output_height; ++y)
        rows[y] = bits + stride * y;
    while (d.info.output_scanline < d.info.output_height) {
        const JDIMENSION next = d.info.output_scanline;
        if (!readRows(d, rows.data() + next, d.info.output_height - next))
            return false;
    }
    return true;
}

// CMYK and YCCK come out of libjpeg as four ink values. Adobe's programs, which write
// nearly all such files, store them inverted (255 = no ink) and mark the file with their
// APP14 marker; other files store plain ink amounts.
bool readCmykRows(Decompressor& d, QImage& target)
{
    const bool inverted = d.info.saw_Adobe_marker;
    std::vector<JSAMPLE> buffer(size_t(d.info.output_width) * 4);
    JSAMPROW row = buffer.data();
    while (d.info.output_scanline < d.info.output_height) {
        const int y = static_cast<int>(d.info.output_scanline);
        if (!readRows(d, &row, 1))
            return false;
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(y));
        const JSAMPLE* in = buffer.data();
        for (JDIMENSION x = 0; x < d.info.output_width; ++x, in += 4) {
            int c = in[0], m = in[1], yellow = in[2], k = in[3];
            if (!inverted) {
                c = 255 - c;
                m = 255 - m;
                yellow = 255 - yellow;
                k = 255 - k;
            }
            out[x] = qRgb(c * k / 255, m * k / 255, yellow * k / 255);
        }
    }
    return true;
}

Result decodeFrom(const Source& source, QImage& target)
{
    Decompressor d;
    if (!readHeader(d, source))
        return Result::NotAJpeg;
    // With the default scale of 1/1 the output has the stored size.
    const JDIMENSION width = d.info.image_width;
    const JDIMENSION height = d.info.image_height;
    if (!fitsPictureMemory(width, height))
        return Result::TooLarge;

    const bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
    if (!startDecompress(d, cmyk ? JCS_CMYK : nativeRgb32))
        return Result::DecodeFailed;
    if (d.info.output_width != width || d.info.output_height != height)
        return Result::DecodeFailed;

    const QSize size(static_cast<int>(width), static_cast<int>(height));
    if (target.size() != size || target.format() != QImage::Format_RGB32) {
        target = QImage(size, QImage::Format_RGB32);
        if (target.isNull())
            return Result::DecodeFailed;
    }
    const bool complete = cmyk ? readCmykRows(d, target) : readRgbRows(d, target);
    if (!complete || d.errors.dataLost)
        return Result::DecodeFailed;

    const int orientation = orientationOf(d.info);
    if (orientation != 1) {
        target = upright(std::move(target), orientation);
        if (target.isNull())
            return Result::DecodeFailed;
    }
    return Result::Ok;
}

} // namespace

Result decode(const QString& path, QImage& target)
{
    const FileHandle file(std::fopen(QFile::encodeName(path).constData(), "rb"));
    if (!file)
        return Result::NotAJpeg;
    Source source;
    source.file = file.get();
    return decodeFrom(source, target);
}

Result decodeData(const QByteArray& data, QImage& target)
{
    Source source;
    source.data = reinterpret_cast<const unsigned char*>(data.constData());
    source.size = static_cast<unsigned long>(data.size());
    return decodeFrom(source, target);
}

} // namespace JpegDecoder
