/*
 * Builds small picture files in memory as byte arrays, by two routes. Pixel data for colour, grey
 * and CMYK JPEGs is packed into an EncodeJob, and run passes it through encode to libjpeg, giving
 * an empty array when libjpeg reports an error. The flat grey JPEG, the bitmaps and the EXIF block
 * are put together byte by byte, with helpers for byte order and bit packing. Two further
 * functions alter a finished JPEG, and scan counting and repeating rest on the same walk over its
 * markers. No state is kept between calls.
 */
#include "PictureFixtures.h"

#include <QFile>

#include <csetjmp>
#include <cstdlib>

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

namespace PictureFixtures {
namespace {

// One encoding job for libjpeg, with packed rows of `components` bytes a pixel.
struct EncodeJob {
    int width = 0;
    int height = 0;
    int components = 3;
    J_COLOR_SPACE inSpace = JCS_RGB;
    J_COLOR_SPACE fileSpace = JCS_YCbCr;
    bool adobeMarker = false;
    bool progressive = false;
    bool arithmetic = false;
    bool subsampled = false;
    int quality = 100;
    // Both pointers are borrowed, so the buffers behind them must live until run returns.
    const unsigned char* pixels = nullptr;
    const unsigned char* app1 = nullptr;
    unsigned int app1Size = 0;
};

// The error manager with a jump target behind it. pub must stay the first member, because libjpeg
// hands back only a pointer to it and jumpBack casts that to the whole struct.
struct Errors {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// Replaces libjpeg's default error exit, which ends the process. libjpeg expects this function not
// to return, so it jumps to the setjmp in encode, which then yields 1 and makes encode return
// false.
[[noreturn]] void jumpBack(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<Errors*>(info->err)->jump, 1);
}

// Only trivial locals here, as a jump back from libjpeg skips every destructor. The
// output buffer belongs to the caller, who frees it with free().
bool encode(const EncodeJob& job, jpeg_compress_struct& info, Errors& errors, unsigned char** out,
            unsigned long* outSize)
{
    // The error manager has to be in place before jpeg_create_compress, since that call can
    // already report an error through it.
    info.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = jumpBack;
    if (setjmp(errors.jump))
        return false;
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, outSize);
    info.image_width = static_cast<JDIMENSION>(job.width);
    info.image_height = static_cast<JDIMENSION>(job.height);
    info.input_components = job.components;
    info.in_color_space = job.inSpace;
    // The order counts from here on: the defaults depend on the input colour space set above and
    // overwrite the colour space, sampling and quality. jpeg_set_colorspace in turn chooses its
    // own Adobe marker setting, so the job's choice must follow it; otherwise a plain CMYK file
    // would get the marker.
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, job.fileSpace);
    info.write_Adobe_marker = job.adobeMarker ? TRUE : FALSE;
    jpeg_set_quality(&info, job.quality, TRUE);
    // The default for YCbCr is colour at half resolution, so equal factors are set explicitly to
    // keep it full. With subsampling the first component gets 2 x 2 and the others 1 x 1, which
    // makes each colour sample cover 2 x 2 pixels.
    for (int i = 0; i < info.num_components; ++i) {
        const int factor = job.subsampled && i == 0 ? 2 : 1;
        info.comp_info[i].h_samp_factor = factor;
        info.comp_info[i].v_samp_factor = factor;
    }
    // The scan script depends on the component count and file colour space, so it can only be made
    // once both are settled.
    if (job.progressive)
        jpeg_simple_progression(&info);
    info.arith_code = job.arithmetic ? TRUE : FALSE;
    jpeg_start_compress(&info, TRUE);
    // Extra markers may be written only between the start of compression and the first row.
    if (job.app1Size > 0)
        jpeg_write_marker(&info, JPEG_APP0 + 1, job.app1, job.app1Size);
    const size_t stride = static_cast<size_t>(job.width) * job.components;
    // libjpeg advances next_scanline itself with each row written, so it serves as both loop
    // counter and row index. The const_cast only satisfies the signature, as the input rows are
    // just read.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(job.pixels) + stride * info.next_scanline;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

// Owns the libjpeg state and the output pointer outside encode, so they outlast a jump back and
// jpeg_destroy_compress is reached after success and failure alike.
QByteArray run(const EncodeJob& job)
{
    jpeg_compress_struct info{};
    Errors errors{};
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const bool ok = encode(job, info, errors, &out, &size);
    jpeg_destroy_compress(&info);
    QByteArray bytes;
    if (ok)
        bytes = QByteArray(reinterpret_cast<const char*>(out), static_cast<qsizetype>(size));
    std::free(out);
    return bytes;
}

void put16le(QByteArray& bytes, int offset, uint32_t value)
{
    bytes[offset] = char(value & 0xFF);
    bytes[offset + 1] = char((value >> 8) & 0xFF);
}

void put32le(QByteArray& bytes, int offset, uint32_t value)
{
    put16le(bytes, offset, value & 0xFFFF);
    put16le(bytes, offset + 2, value >> 16);
}

// Where each marker segment of a JPEG file starts: SOI, then segments with a length, and
// after each SOS the entropy-coded data up to the next marker that is not a restart.
std::vector<qsizetype> markerPositions(const QByteArray& jpeg)
{
    std::vector<qsizetype> positions;
    auto byteAt = [&](qsizetype i) { return static_cast<unsigned char>(jpeg[i]); };
    // Starts behind the two bytes of SOI, which has no length field and is not put in the list.
    qsizetype i = 2;
    while (i + 1 < jpeg.size() && byteAt(i) == 0xFF) {
        positions.push_back(i);
        const unsigned char marker = byteAt(i + 1);
        // EOI has no length either: it is recorded and ends the walk. A segment whose length field
        // would lie past the end of the data also stops it.
        if (marker == 0xD9 || i + 3 >= jpeg.size())
            break;
        // The length counts its own two bytes but not the marker's. A segment at 2 with length
        // 0x43 (67) therefore leads to 2 + 2 + 67 = 71.
        i += 2 + (byteAt(i + 2) << 8 | byteAt(i + 3));
        if (marker != 0xDA)
            continue;
        // Within scan data, 0xFF followed by 0 is a stuffed data byte and 0xD0 to 0xD7 are
        // restarts, so neither ends the scan.
        while (i + 1 < jpeg.size() && !(byteAt(i) == 0xFF && byteAt(i + 1) != 0 &&
                                        (byteAt(i + 1) < 0xD0 || byteAt(i + 1) > 0xD7)))
            ++i;
    }
    return positions;
}

// Writes bits high first, with a zero byte stuffed after every 0xFF, as JPEG scans need.
class BitWriter {
public:
    void put(uint32_t bits, int count)
    {
        for (int i = count - 1; i >= 0; --i) {
            m_byte = (m_byte << 1) | ((bits >> i) & 1);
            if (++m_used == 8)
                flushByte();
        }
    }
    QByteArray finish()
    {
        while (m_used != 0)
            put(1, 1); // padding with one bits
        return m_bytes;
    }

private:
    // The stuffed zero keeps a data byte of 0xFF from being read as the start of a marker.
    void flushByte()
    {
        m_bytes += char(m_byte);
        if (m_byte == 0xFF)
            m_bytes += char(0);
        m_byte = 0;
        m_used = 0;
    }
    QByteArray m_bytes;
    uint32_t m_byte = 0;
    int m_used = 0;
};

void append16be(QByteArray& bytes, int value)
{
    bytes += char((value >> 8) & 0xFF);
    bytes += char(value & 0xFF);
}

void append16le(QByteArray& bytes, uint32_t value)
{
    bytes += char(value & 0xFF);
    bytes += char((value >> 8) & 0xFF);
}

void append32le(QByteArray& bytes, uint32_t value)
{
    append16le(bytes, value & 0xFFFF);
    append16le(bytes, value >> 16);
}

// File header and BITMAPINFOHEADER.
QByteArray bitmapHeaders(int width, int height, int bits, uint32_t compression, int colours,
                         uint32_t pixelBytes)
{
    // 14 bytes of file header, 40 of info header and four for each palette colour: 2 colours put
    // the pixels at 62. The palette itself is not written here, so a caller that passes colours
    // must append exactly that many entries before the pixels.
    const uint32_t offset = 54 + 4 * colours;
    QByteArray bytes("BM");
    append32le(bytes, offset + pixelBytes);
    append32le(bytes, 0);
    append32le(bytes, offset);
    append32le(bytes, 40);
    append32le(bytes, static_cast<uint32_t>(width));
    append32le(bytes, static_cast<uint32_t>(height));
    append16le(bytes, 1);
    append16le(bytes, static_cast<uint32_t>(bits));
    append32le(bytes, compression);
    append32le(bytes, pixelBytes);
    append32le(bytes, 2835);
    append32le(bytes, 2835);
    append32le(bytes, static_cast<uint32_t>(colours));
    append32le(bytes, 0);
    return bytes;
}

} // namespace

// Goes by the segment walk rather than a byte search, so a 0xFF 0xDA inside a segment's content,
// such as an embedded thumbnail, is not counted.
int scanCount(const QByteArray& jpeg)
{
    int scans = 0;
    for (qsizetype position : markerPositions(jpeg))
        scans += static_cast<unsigned char>(jpeg[position + 1]) == 0xDA;
    return scans;
}

// Inserts copies of the last scan in front of the final marker. A file with 10 scans asked for 100
// gets 90 copies; one that already has enough comes back unchanged, as scans are never removed.
// Fewer than two markers give an empty array.
QByteArray withScanCount(const QByteArray& jpeg, int scans)
{
    const std::vector<qsizetype> positions = markerPositions(jpeg);
    if (positions.size() < 2)
        return {};
    const qsizetype end = positions.back(); // EOI
    qsizetype last = -1;
    for (qsizetype position : positions) {
        if (static_cast<unsigned char>(jpeg[position + 1]) == 0xDA)
            last = position;
    }
    // Runs from the SOS marker up to the final marker, so each copy carries its scan header as
    // well as its coded data.
    const QByteArray scan = jpeg.mid(last, end - last);
    QByteArray result = jpeg.left(end);
    for (int i = scanCount(jpeg); i < scans; ++i)
        result += scan;
    result += jpeg.mid(end);
    return result;
}

QByteArray flatGreyJpeg(int width, int height)
{
    QByteArray jpeg("\xFF\xD8", 2);
    // Quantisation table 0: all ones.
    jpeg += QByteArray("\xFF\xDB\x00\x43\x00", 5) + QByteArray(64, '\x01');
    // Frame: 8-bit, the size, one component with table 0.
    jpeg += QByteArray("\xFF\xC0\x00\x0B\x08", 5);
    // The frame header stores the height before the width, each in 16 bits.
    append16be(jpeg, height);
    append16be(jpeg, width);
    jpeg += QByteArray("\x01\x01\x11\x00", 4);
    // DC table 0: "0" = difference 0, "10" = difference of 8 bits. AC table 0: "0" = end
    // of block.
    jpeg += QByteArray("\xFF\xC4\x00\x15\x00", 5);
    jpeg += QByteArray("\x01\x01", 2) + QByteArray(14, '\0') + QByteArray("\x00\x08", 2);
    jpeg += QByteArray("\xFF\xC4\x00\x14\x10", 5);
    jpeg += QByteArray("\x01", 1) + QByteArray(15, '\0') + QByteArray("\x00", 1);
    jpeg += QByteArray("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
    // The first block's DC is 200 (grey 128 + 200 / 8), every later block repeats it.
    BitWriter bits;
    bits.put(0b10, 2);
    bits.put(200, 8);
    bits.put(0, 1);
    // Partly filled blocks at the right and bottom count as whole ones: a width of 17 needs 3.
    const qint64 blocks = qint64((width + 7) / 8) * ((height + 7) / 8);
    // Two zero bits a block: DC difference 0, then end of block. For 16384 x 16384 pixels that is
    // 2048 x 2048 blocks, or 1 MiB of scan data.
    for (qint64 i = 1; i < blocks; ++i)
        bits.put(0, 2);
    jpeg += bits.finish();
    jpeg += QByteArray("\xFF\xD9", 2);
    return jpeg;
}

QByteArray topDownBitmap(const QImage& image)
{
    // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, stored as 16.
    const int rowBytes = (image.width() * 3 + 3) / 4 * 4;
    QByteArray bytes = bitmapHeaders(image.width(), -image.height(), 24, 0, 0,
                                     static_cast<uint32_t>(rowBytes * image.height()));
    for (int y = 0; y < image.height(); ++y) {
        QByteArray row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            row += char(qBlue(pixel));
            row += char(qGreen(pixel));
            row += char(qRed(pixel));
        }
        bytes += row + QByteArray(rowBytes - row.size(), '\0');
    }
    return bytes;
}

QByteArray runLengthBitmap(const QImage& image)
{
    // Threshold dithering picks the nearest palette colour, so even areas stay even and form long
    // runs.
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    QByteArray pixels;
    // The height in the header is positive here, which means the bottom row comes first.
    for (int y = indexed.height() - 1; y >= 0; --y) {
        const uchar* line = indexed.constScanLine(y);
        for (int x = 0; x < indexed.width();) {
            int run = 1;
            // A run's length must fit in one byte, so 300 equal pixels become runs of 255 and 45.
            // It is at least 1, because a zero count would introduce a control code such as the
            // end of line below.
            while (x + run < indexed.width() && run < 255 && line[x + run] == line[x])
                ++run;
            pixels += char(run);
            pixels += char(line[x]);
            x += run;
        }
        pixels += QByteArray("\0\0", 2); // end of line
    }
    pixels += QByteArray("\0\1", 2); // end of bitmap
    const int colours = static_cast<int>(indexed.colorCount());
    QByteArray bytes = bitmapHeaders(indexed.width(), indexed.height(), 8, 1, colours,
                                     static_cast<uint32_t>(pixels.size()));
    for (QRgb colour : indexed.colorTable()) {
        bytes += char(qBlue(colour));
        bytes += char(qGreen(colour));
        bytes += char(qRed(colour));
        bytes += char(0);
    }
    return bytes + pixels;
}

QByteArray jpegFromImage(const QImage& image, const JpegOptions& options)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const bool gray = options.kind == JpegKind::Gray;
    const int components = gray ? 1 : 3;
    // Packed without gaps, as encode steps by width times components, whereas QImage pads its rows
    // to four bytes.
    std::vector<unsigned char> pixels;
    pixels.reserve(size_t(rgb.width()) * rgb.height() * components);
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* line = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            const uchar* p = line + 3 * x;
            if (gray)
                pixels.push_back(static_cast<unsigned char>(qGray(p[0], p[1], p[2])));
            else
                pixels.insert(pixels.end(), p, p + 3);
        }
    }
    EncodeJob job;
    job.width = rgb.width();
    job.height = rgb.height();
    job.components = components;
    job.inSpace = gray ? JCS_GRAYSCALE : JCS_RGB;
    job.fileSpace = gray ? JCS_GRAYSCALE : JCS_YCbCr;
    job.progressive = options.progressive;
    job.arithmetic = options.arithmetic;
    job.subsampled = options.subsampled;
    job.quality = options.quality;
    job.pixels = pixels.data();
    job.app1 = reinterpret_cast<const unsigned char*>(options.app1.constData());
    job.app1Size = static_cast<unsigned int>(options.app1.size());
    return run(job);
}

QByteArray cmykJpeg(const std::vector<Ink>& blocks, CmykStorage storage)
{
    const int width = 8 * static_cast<int>(blocks.size());
    const int height = 8;
    // Inverted files store 255 minus the ink, so no ink becomes 255. These same two kinds get the
    // Adobe marker below.
    const bool inverted = storage != CmykStorage::PlainCmyk;
    std::vector<unsigned char> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Ink& ink = blocks[static_cast<size_t>(x / 8)];
            for (uint8_t value : {ink.c, ink.m, ink.y, ink.k})
                pixels.push_back(inverted ? 255 - value : value);
        }
    }
    EncodeJob job;
    job.width = width;
    job.height = height;
    job.components = 4;
    job.inSpace = JCS_CMYK;
    // The pixels go in as CMYK either way; for YCCK libjpeg does the conversion.
    job.fileSpace = storage == CmykStorage::AdobeInvertedYcck ? JCS_YCCK : JCS_CMYK;
    job.adobeMarker = storage != CmykStorage::PlainCmyk;
    job.pixels = pixels.data();
    return run(job);
}

QByteArray exifWithOrientation(int orientation, bool bigEndian)
{
    // "Exif\0\0", then a TIFF header (byte order, 42, offset 8 of the first directory) and
    // a directory of one entry: tag 0x0112, type SHORT, count 1, the value, padded.
    QByteArray exif("Exif\0\0", 6);
    auto put16 = [&](uint32_t v) {
        const char high = char((v >> 8) & 0xFF), low = char(v & 0xFF);
        exif += bigEndian ? high : low;
        exif += bigEndian ? low : high;
    };
    // Orders the two halves as put16 orders bytes: 8 becomes 00 00 00 08 big-endian and 08 00 00
    // 00 little-endian.
    auto put32 = [&](uint32_t v) {
        put16(bigEndian ? v >> 16 : v & 0xFFFF);
        put16(bigEndian ? v & 0xFFFF : v >> 16);
    };
    exif += bigEndian ? "MM" : "II";
    put16(42);
    put32(8);
    put16(1);
    put16(0x0112);
    put16(3);
    put32(1);
    // A SHORT sits in the first two bytes of the four-byte value field in both byte orders, so the
    // padding follows it.
    put16(static_cast<uint32_t>(orientation));
    put16(0);
    put32(0); // no next directory
    return exif;
}

// Works on its own copy and changes the first match only. Without such a header, as in
// arithmetic-coded files, which use other frame markers, the result is empty.
QByteArray withFrameSize(QByteArray jpeg, int width, int height)
{
    // The baseline or progressive frame header: FF C0/C2, length, precision, height, width.
    for (qsizetype i = 2; i + 8 < jpeg.size(); ++i) {
        const auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        if (static_cast<unsigned char>(jpeg[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            jpeg[i + 5] = char(height >> 8);
            jpeg[i + 6] = char(height & 0xFF);
            jpeg[i + 7] = char(width >> 8);
            jpeg[i + 8] = char(width & 0xFF);
            return jpeg;
        }
    }
    return {};
}

QByteArray bitmapHeaderClaiming(int width, int height)
{
    QByteArray bytes(54, '\0');
    // Computed in 64 bits, since a claimed size may exceed an int. The header fields keep the low
    // 32 bits: 40000 x 40000 gives 4800000000 pixel bytes, stored as 505032704.
    const qint64 rowBytes = (qint64(width) * 3 + 3) / 4 * 4;
    const qint64 pixelBytes = rowBytes * height;
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32le(bytes, 2, static_cast<uint32_t>(54 + pixelBytes)); // file size as claimed
    put32le(bytes, 10, 54);                                    // pixels start here
    put32le(bytes, 14, 40);                                    // BITMAPINFOHEADER
    put32le(bytes, 18, static_cast<uint32_t>(width));
    put32le(bytes, 22, static_cast<uint32_t>(height));
    put16le(bytes, 26, 1);  // planes
    put16le(bytes, 28, 24); // bits a pixel
    put32le(bytes, 34, static_cast<uint32_t>(pixelBytes));
    return bytes;
}

// Creates the file or replaces its content; a failed open or a short write gives false.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace PictureFixtures
