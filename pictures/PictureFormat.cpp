#include "pictures/PictureFormat.h"

#include "pictures/decoders/HeifDecoder.h"

#include <array>

namespace PictureFormats {

namespace {

struct Extension {
    const char* suffix; // with its dot, lower case
    PictureFormat format;
};

constexpr std::array<Extension, 11> kOtherExtensions{{
    // JPEG's endings beside ".jpg" (which counts anywhere in the name): phones, cameras and
    // browsers save these.
    {".jpeg", PictureFormat::Jpeg},
    {".jpe", PictureFormat::Jpeg},
    {".jfif", PictureFormat::Jpeg},
    {".png", PictureFormat::Png},
    {".webp", PictureFormat::WebP},
    {".heic", PictureFormat::Heif},
    {".heif", PictureFormat::Heif},
    {".avif", PictureFormat::Avif},
    {".tif", PictureFormat::Tiff},
    {".tiff", PictureFormat::Tiff},
    {".gif", PictureFormat::Gif},
}};

// Only A to Z are lowered: other letters, umlauts included, stay as they are.
QString lowerAscii(const QString& text)
{
    QString lower = text;
    for (QChar& c : lower) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return lower;
}

PictureFormat OtherFormatOf(const QString& lowerPath)
{
    for (const Extension& extension : kOtherExtensions) {
        if (lowerPath.endsWith(QLatin1String(extension.suffix)))
            return extension.format;
    }
    return PictureFormat::None;
}

bool CanDecode(PictureFormat format)
{
    // libheif may have been built without the decoder for one of its formats; such files are
    // not offered at all rather than failing one by one.
    if (format == PictureFormat::Heif || format == PictureFormat::Avif)
        return HeifDecoder::canDecode(format);
    return format != PictureFormat::None;
}

} // namespace

PictureFormat FromPath(const QString& path)
{
    const QString lower = lowerAscii(path);
    const PictureFormat other = OtherFormatOf(lower);
    if (other != PictureFormat::None)
        return other;
    if (lower.contains(QLatin1String(".jp")))
        return PictureFormat::Jpeg;
    if (lower.contains(QLatin1String(".bm")))
        return PictureFormat::Bitmap;
    return PictureFormat::None;
}

bool HasOtherPictureExtension(const QString& fileName)
{
    return CanDecode(OtherFormatOf(lowerAscii(fileName)));
}

QString DisplayName(PictureFormat format, const QString& path)
{
    switch (format) {
    case PictureFormat::Jpeg:
        return QStringLiteral("JPG");
    case PictureFormat::Bitmap:
        return QStringLiteral("BMP");
    case PictureFormat::Png:
        return QStringLiteral("PNG");
    case PictureFormat::WebP:
        return QStringLiteral("WebP");
    case PictureFormat::Heif:
        return lowerAscii(path).endsWith(QLatin1String(".heic")) ? QStringLiteral("HEIC")
                                                                 : QStringLiteral("HEIF");
    case PictureFormat::Avif:
        return QStringLiteral("AVIF");
    case PictureFormat::Tiff:
        return QStringLiteral("TIFF");
    case PictureFormat::Gif:
        return QStringLiteral("GIF");
    case PictureFormat::None:
        break;
    }
    return QString();
}

QStringList OtherPatterns()
{
    QStringList patterns;
    for (const Extension& extension : kOtherExtensions) {
        if (CanDecode(extension.format))
            patterns << QLatin1Char('*') + QLatin1String(extension.suffix);
    }
    return patterns;
}

} // namespace PictureFormats
