#include "pictures/JpegEncoder.h"

#include "platform/SafeWriter.h"

#include <QSysInfo>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace JpegEncoder {

namespace {

// libjpeg's default error handler ends the process; this one jumps back to the caller with
// the library's message.
struct ErrorManager {
    jpeg_error_mgr pub{};
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};
};

void onError(j_common_ptr info)
{
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Warnings do not stop the encoding and the game keeps no log.
void onMessage(j_common_ptr, int) {}

// Owns the compressor: destroyed on every path, also after an error jump.
class Compressor {
public:
    Compressor()
    {
        info.err = jpeg_std_error(&errors.pub);
        errors.pub.error_exit = onError;
        errors.pub.emit_message = onMessage;
        jpeg_create_compress(&info);
    }
    ~Compressor() { jpeg_destroy_compress(&info); }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    ErrorManager errors;
    jpeg_compress_struct info{};
};

// The memory destination's buffer: libjpeg allocates it with malloc (and replaces it as it
// grows), the caller frees the last one.
struct OutputBuffer {
    OutputBuffer() = default;
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;
    ~OutputBuffer() { std::free(data); }

    unsigned char* data = nullptr;
    unsigned long size = 0;
};

// Qt's RGB32 pixel is the 32-bit value 0xffRRGGBB, so its byte order in memory depends on
// the machine's.
constexpr J_COLOR_SPACE rgb32Layout =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;

// Runs the compression; returns false after a libjpeg error, whose text is then in the
// compressor's error manager. Only trivially destructible locals live here, because a
// libjpeg error leaves this function by longjmp.
bool compress(Compressor& compressor, const QImage& image, int quality, OutputBuffer& output)
{
    jpeg_compress_struct& info = compressor.info;
    if (setjmp(compressor.errors.jump))
        return false;

    jpeg_mem_dest(&info, &output.data, &output.size);
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    info.input_components = 4;
    info.in_color_space = rgb32Layout;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);

    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg only reads the rows it is given.
        JSAMPROW row =
            const_cast<JSAMPLE*>(image.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

} // namespace

QString write(const QImage& image, const QString& path, int quality)
{
    if (image.isNull())
        return QStringLiteral("Es ist kein Bild zum Speichern vorhanden.");

    const QImage pixels = image.format() == QImage::Format_RGB32
                              ? image
                              : image.convertToFormat(QImage::Format_RGB32);
    OutputBuffer output;
    {
        Compressor compressor;
        if (!compress(compressor, pixels, quality, output))
            return QStringLiteral("Fehler beim JPEG-Kodieren (%1).")
                .arg(QString::fromLocal8Bit(compressor.errors.message));
    }

    // A failed write leaves neither a partial file nor a damaged older one.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(output.data),
                                                     static_cast<qsizetype>(output.size));
    return SafeWriter::errorText(SafeWriter::write(path, bytes));
}

} // namespace JpegEncoder
