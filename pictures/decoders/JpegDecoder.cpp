#include "pictures/decoders/JpegDecoder.h"

#include "pictures/PictureFile.h"
#include "pictures/PictureLimits.h"
#include "pictures/decoders/DecodeCancel.h"
#include "pictures/decoders/ExifOrientation.h"
#include "pictures/decoders/NearestSampling.h"
#include "pictures/decoders/UprightSampling.h"

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <numeric>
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
// Damaged image data is only a warning to libjpeg: with its default settings it shows what
// it could decode and fills the rest, and so does the game.
struct ErrorManager {
    jpeg_error_mgr pub; // first member: libjpeg hands back a pointer to it
    std::jmp_buf jump;
};

[[noreturn]] void jumpBack(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

// libjpeg's default prints to stderr; the game has no console and no log.
void discardMessage(j_common_ptr) {}

// libjpeg calls this before each step of reading the compressed data, so it sees every new
// scan; a file with too many is refused like a damaged one, and so is a decode called off.
void countScans(j_common_ptr info)
{
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > PictureLimits::MaxScans ||
        DecodeCancel::Requested()) {
        info->err->msg_code = JERR_NOT_COMPILED; // any fatal code: the text is never shown
        (*info->err->error_exit)(info);
    }
}

// Owns one decompressor; destroying it frees libjpeg's memory on every path, also after
// a jump out of a failed call.
class Decompressor {
public:
    Decompressor()
    {
        info.err = jpeg_std_error(&errors.pub);
        errors.pub.error_exit = jumpBack;
        errors.pub.output_message = discardMessage;
        progress.progress_monitor = countScans;
    }
    ~Decompressor() { jpeg_destroy_decompress(&info); }
    Decompressor(const Decompressor&) = delete;
    Decompressor& operator=(const Decompressor&) = delete;

    ErrorManager errors{};
    jpeg_progress_mgr progress{};
    // Zeroed, so that destroying it is safe even if creating it failed.
    jpeg_decompress_struct info{};
};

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

// memoryLimit bounds libjpeg's working memory: beyond it libjpeg fails instead of growing.
bool startDecompress(Decompressor& d, J_COLOR_SPACE outSpace, long memoryLimit)
{
    if (setjmp(d.errors.jump))
        return false;
    d.info.out_color_space = outSpace;
    d.info.mem->max_memory_to_use = memoryLimit;
    d.info.progress = &d.progress;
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

// libjpeg still decodes skipped rows, but spares their colour conversion, and whole blocks
// of rows their inverse DCT too.
bool skipRows(Decompressor& d, JDIMENSION count)
{
    if (setjmp(d.errors.jump))
        return false;
    jpeg_skip_scanlines(&d.info, count);
    return true;
}

int orientationOf(const jpeg_decompress_struct& info)
{
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next) {
        if (marker->marker != JPEG_APP0 + 1)
            continue;
        if (const int orientation =
                ExifOrientation::fromExifBlock(marker->data, marker->data_length))
            return orientation;
    }
    return 1;
}

// Format_RGB32 is 0xffRRGGBB in native byte order. libjpeg-turbo guarantees the 0xff in
// the fourth byte only for its "A" colour spaces; the "X" ones may leave it undefined.
constexpr J_COLOR_SPACE nativeRgb32 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// CMYK and YCCK come out of libjpeg as four ink values. Adobe's programs, which write
// nearly all such files, store them inverted (255 = no ink) and mark the file with their
// APP14 marker; other files store plain ink amounts. Turned into screen colours in place.
void inkToRgb(JSAMPROW row, JDIMENSION width, bool inverted)
{
    auto* out = reinterpret_cast<QRgb*>(row);
    const JSAMPLE* in = row;
    for (JDIMENSION x = 0; x < width; ++x, in += 4) {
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

// The shown positions in the order of their stored rows, which is the order libjpeg
// delivers them in. Either axis is sampled in one direction, so this is the natural or
// the reverse order.
std::vector<int> inStoredRowOrder(const std::vector<int>& storedRows)
{
    std::vector<int> order(storedRows.size());
    std::iota(order.begin(), order.end(), 0);
    if (storedRows.size() > 1 && storedRows.front() > storedRows.back())
        std::reverse(order.begin(), order.end());
    return order;
}

// Decodes a few stored rows at a time into a small buffer and places what the shown
// picture takes of them, so the stored picture never exists in full.
class SampledRows {
public:
    SampledRows(Decompressor& d, const Placement& placement, QImage& target, bool cmyk)
        : m_d(d), m_placement(placement), m_target(target), m_cmyk(cmyk),
          m_storedWidth(d.info.output_width),
          m_order(inStoredRowOrder(placement.transposed ? placement.acrossX : placement.acrossY))
    {
        // A shown row takes one stored row; a shown column of a turned picture takes one
        // from each of many, so those are gathered a block at a time (fewer passes over
        // the target's rows).
        const JDIMENSION block = placement.transposed ? 16 : 1;
        m_blockRows = std::min(block, d.info.output_height);
        m_buffer.resize(size_t(m_blockRows) * m_storedWidth * 4);
        m_rows.resize(m_blockRows);
        for (JDIMENSION i = 0; i < m_blockRows; ++i)
            m_rows[i] = m_buffer.data() + size_t(i) * m_storedWidth * 4;
    }

    bool run()
    {
        const JDIMENSION height = m_d.info.output_height;
        // Rows that no shown pixel takes are skipped; after the last one taken, the rest of
        // the file is not decoded at all.
        while (m_next < m_order.size()) {
            const JDIMENSION wanted = nextWantedRow();
            if (wanted > m_d.info.output_scanline &&
                !skipRows(m_d, wanted - m_d.info.output_scanline))
                return false;
            const JDIMENSION first = m_d.info.output_scanline;
            if (first >= height)
                return false;
            const JDIMENSION end = std::min(height, first + m_blockRows);
            while (m_d.info.output_scanline < end) {
                const JDIMENSION done = m_d.info.output_scanline - first;
                if (!readRows(m_d, m_rows.data() + done, end - first - done))
                    return false;
            }
            if (m_cmyk) {
                for (JDIMENSION i = 0; i < end - first; ++i)
                    inkToRgb(m_rows[i], m_storedWidth, m_d.info.saw_Adobe_marker);
            }
            if (m_placement.transposed)
                placeColumns(int(first), int(end));
            else
                placeRows(int(first), int(end));
        }
        return true;
    }

private:
    JDIMENSION nextWantedRow() const
    {
        const std::vector<int>& storedRows =
            m_placement.transposed ? m_placement.acrossX : m_placement.acrossY;
        return JDIMENSION(storedRows[m_order[m_next]]);
    }

    const QRgb* storedRow(int row, int first) const
    {
        return reinterpret_cast<const QRgb*>(m_rows[size_t(row - first)]);
    }

    void placeRows(int first, int end)
    {
        const std::vector<int>& columns = m_placement.acrossX;
        const std::vector<int>& rows = m_placement.acrossY;
        const bool sameColumns = int(columns.size()) == int(m_storedWidth) &&
                                 columns.front() == 0 && columns.back() == int(m_storedWidth) - 1;
        const size_t rowBytes = columns.size() * 4;
        for (; m_next < m_order.size() && rows[m_order[m_next]] < end; ++m_next) {
            const int y = m_order[m_next];
            auto* out = reinterpret_cast<QRgb*>(m_target.scanLine(y));
            if (m_previous >= 0 && rows[m_previous] == rows[y]) {
                std::memcpy(out, m_target.constScanLine(m_previous), rowBytes);
            } else {
                const QRgb* in = storedRow(rows[y], first);
                if (sameColumns) {
                    std::memcpy(out, in, rowBytes);
                } else {
                    for (size_t x = 0; x < columns.size(); ++x)
                        out[x] = in[columns[x]];
                }
            }
            m_previous = y;
        }
    }

    void placeColumns(int first, int end)
    {
        const std::vector<int>& storedRows = m_placement.acrossX;
        const std::vector<int>& storedColumns = m_placement.acrossY;
        const size_t begin = m_next;
        while (m_next < m_order.size() && storedRows[m_order[m_next]] < end)
            ++m_next;
        if (begin == m_next)
            return;
        for (size_t y = 0; y < storedColumns.size(); ++y) {
            auto* out = reinterpret_cast<QRgb*>(m_target.scanLine(int(y)));
            const int column = storedColumns[y];
            for (size_t k = begin; k < m_next; ++k) {
                const int x = m_order[k];
                out[x] = storedRow(storedRows[x], first)[column];
            }
        }
    }

    Decompressor& m_d;
    const Placement& m_placement;
    QImage& m_target;
    const bool m_cmyk;
    const JDIMENSION m_storedWidth;
    const std::vector<int> m_order;
    JDIMENSION m_blockRows = 1;
    std::vector<JSAMPLE> m_buffer;
    std::vector<JSAMPROW> m_rows;
    size_t m_next = 0;
    int m_previous = -1;
};

// The shown picture is the stored one, at most mirrored top to bottom: the rows go
// straight into the target.
bool readRowsInPlace(Decompressor& d, QImage& target, bool mirrorY, bool cmyk)
{
    const JDIMENSION height = d.info.output_height;
    std::vector<JSAMPROW> rows(height);
    for (JDIMENSION r = 0; r < height; ++r)
        rows[r] = target.scanLine(int(mirrorY ? height - 1 - r : r));
    while (d.info.output_scanline < height) {
        const JDIMENSION next = d.info.output_scanline;
        if (!readRows(d, rows.data() + next, height - next))
            return false;
    }
    if (cmyk) {
        for (JDIMENSION r = 0; r < height; ++r)
            inkToRgb(rows[r], d.info.output_width, d.info.saw_Adobe_marker);
    }
    return true;
}

Result decodeFrom(const Source& source, QImage& target, const ShownSize& shownSize,
                  qint64 loadBytes)
{
    Decompressor d;
    if (!readHeader(d, source))
        return Result::NotAJpeg;
    // With the default scale of 1/1 the output has the stored size.
    const JDIMENSION width = d.info.image_width;
    const JDIMENSION height = d.info.image_height;
    if (!PictureLimits::fits(width, height, PictureLimits::MaxStoredBytes))
        return Result::TooLarge;

    const int orientation = orientationOf(d.info);
    const QSize stored(static_cast<int>(width), static_cast<int>(height));
    const QSize upright = orientation >= 5 ? stored.transposed() : stored;
    const std::optional<QSize> shown = PictureLimits::shownWithin(shownSize, upright);
    if (!shown)
        return Result::TooLarge;

    // The shown picture and libjpeg's working memory together stay within the load's
    // bound; 0 would mean no bound to libjpeg.
    const qint64 shownBytes = qint64(shown->width()) * shown->height() * 4;
    const long memoryLimit =
        static_cast<long>(std::max(loadBytes - shownBytes, PictureLimits::MinWorkingBytes));
    const bool cmyk = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
    if (!startDecompress(d, cmyk ? JCS_CMYK : nativeRgb32, memoryLimit))
        return Result::DecodeFailed;
    if (d.info.output_width != width || d.info.output_height != height)
        return Result::DecodeFailed;

    if (target.size() != *shown || target.format() != QImage::Format_RGB32) {
        target = QImage(*shown, QImage::Format_RGB32);
        if (target.isNull())
            return Result::DecodeFailed;
    }
    const Placement placement = placementFor(orientation, upright, *shown);
    const bool inPlace =
        !placement.transposed && *shown == stored && (orientation == 1 || orientation == 4);
    const bool complete = inPlace ? readRowsInPlace(d, target, orientation == 4, cmyk)
                                  : SampledRows(d, placement, target, cmyk).run();
    return complete ? Result::Ok : Result::DecodeFailed;
}

} // namespace

Result decode(const QString& path, QImage& target, const ShownSize& shownSize, qint64 loadBytes)
{
    PictureFile file(path);
    Source source;
    source.file = file.stream();
    if (!source.file)
        return Result::NotAJpeg;
    return decodeFrom(source, target, shownSize, loadBytes);
}

Result decodeData(const QByteArray& data, QImage& target, const ShownSize& shownSize,
                  qint64 loadBytes)
{
    Source source;
    source.data = reinterpret_cast<const unsigned char*>(data.constData());
    source.size = static_cast<unsigned long>(data.size());
    return decodeFrom(source, target, shownSize, loadBytes);
}

} // namespace JpegDecoder
