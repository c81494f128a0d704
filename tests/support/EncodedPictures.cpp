/*
 * Builds picture files in memory and returns their bytes. quarters() paints an upright view and
 * storedFor() turns it into what a camera would have stored; the encoders then write the pixels as
 * given and add the orientation beside them, so the two must be called with the same number. PNG
 * and WebP carry it in the small TIFF block from tiffWithOrientation(), while HEIF and TIFF hand
 * the number to their libraries. No state is kept between calls, and an encoder's reported failure
 * leaves as a std::runtime_error.
 */
#include "EncodedPictures.h"

#include <QBuffer>
#include <QImageIOHandler>
#include <QImageWriter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include <libheif/heif.h>
#include <webp/encode.h>
#include <webp/mux.h>
#include <zlib.h>

namespace EncodedPictures {
namespace {

// PNG stores its numbers with the highest byte first: 300 becomes 00 00 01 2c.
void appendBigEndian32(QByteArray& bytes, uint32_t value)
{
    bytes.append(char(value >> 24)).append(char(value >> 16)).append(char(value >> 8));
    bytes.append(char(value));
}

// The byte order of GIF and of the "II" kind of TIFF: 300 becomes 2c 01. Only the low 16 bits are
// kept, so values must stay below 65536.
void appendLittleEndian16(QByteArray& bytes, int value)
{
    bytes.append(char(value & 0xff)).append(char((value >> 8) & 0xff));
}

// The length counts the data alone, while the checksum covers type and data. That is why the two
// are joined in one array before the CRC is taken. The type must have four characters, as exactly
// four are copied.
QByteArray pngChunk(const char* type, const QByteArray& data)
{
    QByteArray chunk;
    appendBigEndian32(chunk, uint32_t(data.size()));
    const QByteArray body = QByteArray(type, 4) + data;
    chunk += body;
    appendBigEndian32(chunk, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.constData()),
                                            uInt(body.size()))));
    return chunk;
}

// A little-endian TIFF block whose first directory holds only the orientation.
QByteArray tiffWithOrientation(int orientation)
{
    // The header's last four bytes are the offset of the first directory, 8, so the entry count
    // has to follow at once.
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    appendLittleEndian16(tiff, 1);      // one entry
    appendLittleEndian16(tiff, 0x0112); // orientation
    appendLittleEndian16(tiff, 3);      // SHORT
    // The number of values, one, as a 32-bit field.
    tiff.append(QByteArray("\x01\0\0\0", 4));
    appendLittleEndian16(tiff, orientation);
    // The value field is four bytes wide and a SHORT sits in its first two, so two zeros fill it
    // up. Without them the next-directory offset would be read from the wrong place.
    tiff.append(QByteArray(2, '\0'));
    tiff.append(QByteArray(4, '\0')); // no next directory
    return tiff;
}

// Takes over memory that libwebp allocated: the bytes are copied first, then the block is released
// and the caller's structure left empty.
QByteArray fromWebPData(WebPData& data)
{
    QByteArray bytes(reinterpret_cast<const char*>(data.bytes), qsizetype(data.size));
    WebPDataClear(&data);
    return bytes;
}

// The callback through which libheif delivers the finished file. The target is the pointer given
// to heif_context_write(), here the result array; appending keeps the pieces in order if there are
// several.
heif_error writeTo(heif_context*, const void* data, size_t size, void* target)
{
    static_cast<QByteArray*>(target)->append(static_cast<const char*>(data), qsizetype(size));
    return heif_error{heif_error_Ok, heif_suberror_Unspecified, "ok"};
}

// Turns libheif's returned error into an exception, so that the calls below can be written one
// after the other. The exception keeps its own copy of the message.
void check(const heif_error& error)
{
    if (error.code != heif_error_Ok)
        throw std::runtime_error(error.message);
}

// The 8-bit input for the encoder. The caller owns the returned image and must release it with
// heif_image_release().
heif_image* interleavedRgb(const QImage& image)
{
    const int width = image.width(), height = image.height();
    heif_image* picture = nullptr;
    check(heif_image_create(width, height, heif_colorspace_RGB, heif_chroma_interleaved_RGB,
                            &picture));
    check(heif_image_add_plane(picture, heif_channel_interleaved, width, height, 8));
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(picture, heif_channel_interleaved, &stride);
    for (int y = 0; y < height; ++y) {
        // The stride is in bytes and can be larger than 3 * width, so each row is located by it
        // and not by the width.
        uint8_t* row = plane + size_t(y) * size_t(stride);
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            row[3 * x] = uint8_t(qRed(pixel));
            row[3 * x + 1] = uint8_t(qGreen(pixel));
            row[3 * x + 2] = uint8_t(qBlue(pixel));
        }
    }
    return picture;
}

// Colour at more than 8 bits goes in as luma and chroma at half horizontal resolution, full-
// range BT.601: libheif 1.15 has libaom write deep colour in its professional profile,
// which takes no other layout below 12 bits.
heif_image* deepYCbCr(const QImage& image, int bitDepth)
{
    const int width = image.width(), height = image.height();
    // Only the width is halved in 4:2:2, and rounded up so that an odd last column has its chroma
    // too: width 5 gives 3 chroma columns, the height stays.
    const int cw = (width + 1) / 2, ch = height;
    // The largest sample value: 1023 for 10 bits.
    const double top = (1 << bitDepth) - 1;
    heif_image* picture = nullptr;
    check(heif_image_create(width, height, heif_colorspace_YCbCr, heif_chroma_422, &picture));
    check(heif_image_add_plane(picture, heif_channel_Y, width, height, bitDepth));
    check(heif_image_add_plane(picture, heif_channel_Cb, cw, ch, bitDepth));
    check(heif_image_add_plane(picture, heif_channel_Cr, cw, ch, bitDepth));
    int strideY = 0, strideCb = 0, strideCr = 0;
    auto* planeY =
        reinterpret_cast<uint16_t*>(heif_image_get_plane(picture, heif_channel_Y, &strideY));
    auto* planeCb =
        reinterpret_cast<uint16_t*>(heif_image_get_plane(picture, heif_channel_Cb, &strideCb));
    auto* planeCr =
        reinterpret_cast<uint16_t*>(heif_image_get_plane(picture, heif_channel_Cr, &strideCr));
    // Pure red at 10 bits gives luma 0.299, stored as 306, with Cb about 0.331, stored as 339, and
    // Cr 1.0, stored as 1023. The strides count bytes but the samples are 16 bits wide, hence the
    // division by 2 in the indexes.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            const double r = qRed(pixel) / 255.0, g = qGreen(pixel) / 255.0,
                         b = qBlue(pixel) / 255.0;
            const double luma = 0.299 * r + 0.587 * g + 0.114 * b;
            planeY[size_t(y) * size_t(strideY) / 2 + size_t(x)] = uint16_t(std::lround(luma * top));
            // One chroma pair serves two columns. It is taken from the even column alone, not
            // averaged, so a colour edge inside a pair takes the left pixel's chroma.
            if (x % 2 == 0) {
                const double cb = (b - luma) / 1.772 + 0.5, cr = (r - luma) / 1.402 + 0.5;
                planeCb[size_t(y) * size_t(strideCb) / 2 + size_t(x / 2)] =
                    uint16_t(std::lround(std::clamp(cb, 0.0, 1.0) * top));
                planeCr[size_t(y) * size_t(strideCr) / 2 + size_t(x / 2)] =
                    uint16_t(std::lround(std::clamp(cr, 0.0, 1.0) * top));
            }
        }
    }
    // Records the matrix and range used above, so that a decoder can turn the samples back with
    // the same formula; other coefficients or a limited range would shift the colours.
    const std::unique_ptr<heif_color_profile_nclx, void (*)(heif_color_profile_nclx*)> nclx(
        heif_nclx_color_profile_alloc(), heif_nclx_color_profile_free);
    nclx->matrix_coefficients = heif_matrix_coefficients_ITU_R_BT_601_6;
    nclx->full_range_flag = 1;
    check(heif_image_set_nclx_color_profile(picture, nclx.get()));
    return picture;
}

} // namespace

// Odd sizes give the spare row to blue and the spare column to green: 5 x 5 has 2 red and 3 green
// columns over 3 blue rows.
QImage quarters(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0, 0, 255));
    const int half = size.height() / 2, middle = size.width() / 2;
    for (int y = 0; y < half; ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, x < middle ? qRgb(255, 0, 0) : qRgb(0, 255, 0));
    }
    return image;
}

// Applies the inverse of what a viewer does for the orientation. The mirrors, the half turn and
// both diagonal flips undo themselves; only 6 and 8 need the opposite turn: a viewer turns 6 by 90
// degrees clockwise, so it is stored turned by 270. For 5 to 8 width and height change places.
// Other numbers return the view unchanged.
QImage storedFor(const QImage& upright, int orientation)
{
    const QTransform transpose(0, 1, 1, 0, 0, 0);
    switch (orientation) {
    case 2:
        return upright.mirrored(true, false);
    case 3:
        return upright.mirrored(true, true);
    case 4:
        return upright.mirrored(false, true);
    case 5:
        return upright.transformed(transpose);
    case 6:
        return upright.transformed(QTransform().rotate(270));
    case 7:
        return upright.transformed(transpose).mirrored(true, true);
    case 8:
        return upright.transformed(QTransform().rotate(90));
    default:
        return upright;
    }
}

// The file is written whole first and the orientation chunk is spliced in afterwards, which puts
// it ahead of the image data; the other chunks and their checksums stay as they were.
QByteArray png(const QImage& image, int orientation)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("PNG not written");
    if (orientation == 0)
        return bytes;
    // After the signature (8 bytes) and the header chunk (25 bytes).
    return bytes.left(33) + pngChunk("eXIf", tiffWithOrientation(orientation)) + bytes.mid(33);
}

// The chunks are well formed with correct checksums, but the rows are 4 MiB of zeros whatever size
// is claimed. At a width of 10000 a row takes 40001 bytes, its filter byte included, so the data
// ends after 104 full rows.
QByteArray pngClaiming(int width, int height)
{
    QByteArray header;
    appendBigEndian32(header, uint32_t(width));
    appendBigEndian32(header, uint32_t(height));
    header.append(QByteArray("\x08\x06\0\0\0", 5)); // 8 bits, RGBA, no interlacing
    // qCompress writes a zlib stream behind a 4-byte length of its own.
    const QByteArray rows = qCompress(QByteArray(4 << 20, '\0'), 9).mid(4);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", rows) +
           pngChunk("IEND", {});
}

// The steps build on each other: encode, then clear the alpha flag if asked, then wrap the result
// with the EXIF chunk. The flag has to be changed first, since its fixed position holds for a
// simple file only.
QByteArray webp(const QImage& image, const WebPOptions& options)
{
    // On a little-endian machine this format lies in memory as blue, green, red, alpha, the order
    // the BGRA encoders read.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    uint8_t* output = nullptr;
    const size_t size = options.lossless
                            ? WebPEncodeLosslessBGRA(argb.constBits(), argb.width(), argb.height(),
                                                     int(argb.bytesPerLine()), &output)
                            : WebPEncodeBGRA(argb.constBits(), argb.width(), argb.height(),
                                             int(argb.bytesPerLine()), 95, &output);
    // The encoders report failure by a size of 0, not by an error code.
    if (size == 0)
        throw std::runtime_error("WebP not written");
    QByteArray bytes(reinterpret_cast<const char*>(output), qsizetype(size));
    WebPFree(output);
    if (options.flaggedOpaque) {
        // A simple lossless file: "RIFF", its size, "WEBP", the "VP8L" chunk's header, the
        // signature byte 0x2f, then 14 bits of width, 14 of height and the alpha flag, so the
        // flag is bit 4 of byte 24.
        if (!options.lossless || !bytes.startsWith("RIFF") || bytes.mid(12, 4) != "VP8L" ||
            bytes.at(20) != '\x2f')
            throw std::runtime_error("not a simple lossless WebP");
        // The 28 bits of width and height start at byte 21 and fill three bytes and the low half
        // of byte 24; the next bit, 0x10, is the flag. The mask leaves the height's last four bits
        // alone.
        bytes[24] = char(bytes.at(24) & ~0x10);
    }
    if (options.orientation == 0)
        return bytes;

    const std::unique_ptr<WebPMux, void (*)(WebPMux*)> mux(WebPMuxNew(), WebPMuxDelete);
    const WebPData picture{reinterpret_cast<const uint8_t*>(bytes.constData()),
                           size_t(bytes.size())};
    const QByteArray exif = tiffWithOrientation(options.orientation);
    const WebPData exifData{reinterpret_cast<const uint8_t*>(exif.constData()),
                            size_t(exif.size())};
    WebPData assembled{};
    // The 1 makes the mux keep its own copies of the picture and the chunk. Nothing is written
    // until the assembling step, which allocates the block that fromWebPData() releases.
    if (WebPMuxSetImage(mux.get(), &picture, 1) != WEBP_MUX_OK ||
        WebPMuxSetChunk(mux.get(), "EXIF", &exifData, 1) != WEBP_MUX_OK ||
        WebPMuxAssemble(mux.get(), &assembled) != WEBP_MUX_OK)
        throw std::runtime_error("WebP EXIF not written");
    return fromWebPData(assembled);
}

// Needs at least one frame, and all frames in the size of the first, which sets the canvas and the
// dimensions of each imported picture.
QByteArray animatedWebp(const std::vector<QImage>& frames)
{
    const QSize size = frames.front().size();
    WebPAnimEncoderOptions animOptions;
    WebPConfig config;
    // Both calls fail when the library's interface does not match the headers this was built with.
    if (!WebPAnimEncoderOptionsInit(&animOptions) || !WebPConfigInit(&config))
        throw std::runtime_error("libwebp version");
    config.lossless = 1;
    const std::unique_ptr<WebPAnimEncoder, void (*)(WebPAnimEncoder*)> encoder(
        WebPAnimEncoderNew(size.width(), size.height(), &animOptions), WebPAnimEncoderDelete);
    int timestamp = 0;
    for (const QImage& frame : frames) {
        const QImage argb = frame.convertToFormat(QImage::Format_ARGB32);
        WebPPicture picture;
        WebPPictureInit(&picture);
        // Keeps the imported pixels as ARGB, the form lossless coding works on, instead of
        // converting them to YUV.
        picture.use_argb = 1;
        picture.width = size.width();
        picture.height = size.height();
        const bool added =
            WebPPictureImportBGRA(&picture, argb.constBits(), int(argb.bytesPerLine())) &&
            WebPAnimEncoderAdd(encoder.get(), &picture, timestamp, &config);
        // Released before the result is looked at, so that a failed frame does not leave its
        // pixels behind.
        WebPPictureFree(&picture);
        if (!added)
            throw std::runtime_error("WebP frame not written");
        timestamp += 100;
    }
    WebPData assembled{};
    // The call without a picture closes the animation and gives the last frame its duration: three
    // frames start at 0, 100 and 200 ms, and the end is set at 300.
    if (!WebPAnimEncoderAdd(encoder.get(), nullptr, timestamp, nullptr) ||
        !WebPAnimEncoderAssemble(encoder.get(), &assembled))
        throw std::runtime_error("WebP animation not written");
    return fromWebPData(assembled);
}

// A depth above 8 takes the YCbCr route and anything else the RGB one. The library objects are
// held by owners with the matching release function, so a throwing check() frees what was already
// made.
QByteArray heif(const QImage& image, const HeifOptions& options)
{
    const std::unique_ptr<heif_context, void (*)(heif_context*)> context(heif_context_alloc(),
                                                                         heif_context_free);
    heif_encoder* rawEncoder = nullptr;
    check(heif_context_get_encoder_for_format(
        context.get(),
        options.codec == HeifCodec::Hevc ? heif_compression_HEVC : heif_compression_AV1,
        &rawEncoder));
    const std::unique_ptr<heif_encoder, void (*)(heif_encoder*)> encoder(rawEncoder,
                                                                         heif_encoder_release);
    check(heif_encoder_set_lossy_quality(encoder.get(), 90));
    // Must agree with the half-width chroma planes that deepYCbCr() builds.
    if (options.bitDepth > 8)
        check(heif_encoder_set_parameter(encoder.get(), "chroma", "422"));
    // The preset is passed on for HEVC alone; with AV1 it is ignored.
    if (options.preset && options.codec == HeifCodec::Hevc)
        check(heif_encoder_set_parameter(encoder.get(), "preset", options.preset));

    const std::unique_ptr<heif_image, void (*)(const heif_image*)> picture(
        options.bitDepth > 8 ? deepYCbCr(image, options.bitDepth) : interleavedRgb(image),
        heif_image_release);
    const std::unique_ptr<heif_encoding_options, void (*)(heif_encoding_options*)> encoding(
        heif_encoding_options_alloc(), heif_encoding_options_free);
    // libheif numbers its orientations as EXIF does, so the cast needs no table.
    encoding->image_orientation = static_cast<heif_orientation>(options.orientation);
    check(heif_context_encode_image(context.get(), picture.get(), encoder.get(), encoding.get(),
                                    nullptr));
    QByteArray bytes;
    heif_writer writer{1, writeTo};
    check(heif_context_write(context.get(), &writer, &bytes));
    return bytes;
}

QByteArray tiff(const QImage& image, int orientation)
{
    // Indexed by the EXIF number, which must lie between 0 and 8; 0 and 1 both mean upright. The
    // order matters: 6 has to stay Rotate90 and 8 Rotate270 to match storedFor().
    static const QImageIOHandler::Transformations transformations[9] = {
        QImageIOHandler::TransformationNone,      QImageIOHandler::TransformationNone,
        QImageIOHandler::TransformationMirror,    QImageIOHandler::TransformationRotate180,
        QImageIOHandler::TransformationFlip,      QImageIOHandler::TransformationFlipAndRotate90,
        QImageIOHandler::TransformationRotate90,  QImageIOHandler::TransformationMirrorAndRotate90,
        QImageIOHandler::TransformationRotate270,
    };
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "tiff");
    writer.setTransformation(transformations[orientation]);
    if (!writer.write(image))
        throw std::runtime_error("TIFF not written: " + writer.errorString().toStdString());
    return bytes;
}

// Goes over the frames twice: first to collect the colours for the shared table, then to write
// each frame as indexes into it. Needs at least one frame, none smaller than the first, whose size
// is used for all.
QByteArray animatedGif(const std::vector<QImage>& frames)
{
    const QSize size = frames.front().size();
    std::vector<QRgb> palette;
    QByteArray gif("GIF89a", 6);
    appendLittleEndian16(gif, size.width());
    appendLittleEndian16(gif, size.height());
    // In 0x81 the top bit announces the global table and the low three bits, 1, give its size as 2
    // to the power of 1 + 1.
    gif.append(char(0x81)).append('\0').append('\0'); // a global table of 4 colours
    for (const QImage& frame : frames) {
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                // Alpha is forced to opaque here and in the second pass, so pixels that differ
                // only in alpha share one entry and are found again.
                const QRgb colour = frame.pixel(x, y) | 0xff000000u;
                if (std::find(palette.begin(), palette.end(), colour) == palette.end())
                    palette.push_back(colour);
            }
        }
    }
    // Has to come before the resize, which would silently cut off a fifth colour. Fewer than four
    // are filled up with black, as the header has promised four entries.
    if (palette.size() > 4)
        throw std::runtime_error("more than four colours");
    palette.resize(4, qRgb(0, 0, 0));
    for (const QRgb colour : palette)
        gif.append(char(qRed(colour))).append(char(qGreen(colour))).append(char(qBlue(colour)));
    // Loop for ever.
    gif.append(QByteArray("\x21\xff\x0bNETSCAPE2.0\x03\x01\0\0\0", 19));
    for (const QImage& frame : frames) {
        gif.append(QByteArray("\x21\xf9\x04\x04\x0a\0\0\0", 8)); // a tenth of a second
        gif.append(',');
        appendLittleEndian16(gif, 0);
        appendLittleEndian16(gif, 0);
        appendLittleEndian16(gif, size.width());
        appendLittleEndian16(gif, size.height());
        gif.append('\0');
        // Codes of 3 bits: a clear code (4) before every two pixels keeps the code table
        // from growing, so every pixel is its own code; 5 ends the data.
        gif.append('\x02');
        QByteArray data;
        uint32_t bits = 0;
        int count = 0;
        // Packs the codes from the lowest bit upwards. Codes 4, 0, 1 give 4 + 0 + 64 = 0x44 as the
        // first byte, and one bit stays behind for the next. At most 7 bits wait between calls, so
        // the 32-bit store cannot overflow.
        auto put = [&](uint32_t code) {
            bits |= code << count;
            count += 3;
            while (count >= 8) {
                data.append(char(bits & 0xff));
                bits >>= 8;
                count -= 8;
            }
        };
        // Runs on across the row ends, so the pairs behind each clear code also hold for odd
        // widths.
        int index = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x, ++index) {
                if (index % 2 == 0)
                    put(4);
                const QRgb colour = frame.pixel(x, y) | 0xff000000u;
                put(uint32_t(std::find(palette.begin(), palette.end(), colour) - palette.begin()));
            }
        }
        put(5);
        // The last byte is filled up with zero bits.
        if (count > 0)
            data.append(char(bits & 0xff));
        // GIF data comes in blocks of at most 255 bytes, each behind its length: 600 bytes become
        // 255, 255 and 90. The zero byte after the loop ends the frame's data.
        for (qsizetype at = 0; at < data.size(); at += 255) {
            const QByteArray block = data.mid(at, 255);
            gif.append(char(block.size())).append(block);
        }
        gif.append('\0');
    }
    gif.append(';');
    return gif;
}

} // namespace EncodedPictures
