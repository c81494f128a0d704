/*
 * Finds, parses and writes the caption that lies beside a picture. On reading, each line starts
 * from the default style, and the fields of its "#" header replace size and colours one by one
 * where they are readable. On writing, BuildStyleHeader() supplies one header that
 * WriteCaptionFile() puts before every line, so all lines of a written caption share a style.
 */
#include "captions/CaptionFile.h"

#include "pictures/PictureFolder.h"
#include "platform/SafeWriter.h"
#include "platform/TextFile.h"
#include "settings/GameSettings.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}

// The header field at the given positions (counted from 1 after the "#"), read as a
// hexadecimal number when it lies wholly before the header's closing blank and consists of
// hexadecimal digits only.
std::optional<int> readHeaderField(const QString& line, qsizetype blank, qsizetype first,
                                   qsizetype length)
{
    // In "#18FF0000 Hi" the blank is at 9: the letter colour ends there (3 + 6) and is read, while
    // the box colour would need 15 and keeps its default.
    if (first + length > blank)
        return std::nullopt;
    const QStringView field = QStringView(line).mid(first, length);
    for (const QChar c : field)
        if (!isHexDigit(c))
            return std::nullopt;
    // At most six digits, so the value always fits.
    return static_cast<int>(field.toUInt(nullptr, 16));
}

// At least the given number of upper-case hexadecimal digits; a value outside the range
// those digits hold (negative, or too large) gets all eight digits of its 32-bit form.
QString hexField(int value, int digits)
{
    const auto bits = static_cast<quint32>(value);
    // Two digits give a limit of 255, six give FFFFFF. The digits must stay below eight, as
    // shifting a 32-bit value by 32 is undefined.
    const quint32 limit = (quint32(1) << (4 * digits)) - 1;
    const int width = value < 0 || bits > limit ? 8 : digits;
    return QStringLiteral("%1").arg(bits, width, 16, QLatin1Char('0')).toUpper();
}

} // namespace

CaptionStyle DefaultCaptionStyle(const GameSettings& settings)
{
    return {settings.CaptionFontSize, settings.CaptionFontColor, settings.CaptionBackColor};
}

QString CaptionFilePath(const QString& picturePath)
{
    const qsizetype nameStart = picturePath.lastIndexOf(u'/') + 1;
    const qsizetype dot = picturePath.lastIndexOf(u'.');
    // A dot before the name belongs to a folder: "a.b/pic" becomes "a.b/pic.jp0". Without a slash
    // nameStart is 0, and a missing dot (-1) also lands here.
    if (dot < nameStart)
        return picturePath + QStringLiteral(".jp0");
    return picturePath.left(dot) + QStringLiteral(".jp0");
}

bool NamesNoPicture(const QString& picturePath)
{
    return picturePath.isEmpty() || picturePath.mid(picturePath.lastIndexOf(u'/') + 1) ==
                                        PictureFolder::NoPicturePlaceholder;
}

CaptionLine ParseCaptionLine(const QString& line, const CaptionStyle& defaults)
{
    CaptionLine result{defaults, QString()};
    if (line.isEmpty())
        return result;
    if (line[0] != u'#') {
        result.Text = line;
        return result;
    }
    const qsizetype blank = line.indexOf(u' ');
    // A "#" line without a blank is all header, so it yields no text and the default style.
    if (blank < 0)
        return result;
    result.Text = line.mid(blank + 1);
    // A header with nothing after its blank keeps the default style, whatever its fields say.
    if (result.Text.isEmpty())
        return result;
    if (const auto size = readHeaderField(line, blank, 1, 2))
        result.Style.FontSize = *size;
    if (const auto fontColor = readHeaderField(line, blank, 3, 6))
        result.Style.FontColor = *fontColor;
    if (const auto backColor = readHeaderField(line, blank, 9, 6))
        result.Style.BackColor = *backColor;
    return result;
}

QString VisibleCaptionText(const QString& text)
{
    return text.startsWith(u'_') ? text.mid(1) : text;
}

bool IsTransparentCaptionLine(const CaptionLine& line)
{
    return line.Style.BackColor == TransparentBackColor || line.Text.startsWith(u'_');
}

QString BuildStyleHeader(int size, ColorValue fontColor, ColorValue backColor, bool transparent)
{
    // The cap keeps a large size at two digits, so the colours stay at positions 3 and 9 where
    // ParseCaptionLine() looks for them.
    const int writtenSize = size > 255 ? 255 : size;
    return u'#' + hexField(writtenSize, 2) + hexField(fontColor, 6) +
           (transparent ? QStringLiteral("FFFFFE") : hexField(backColor, 6));
}

QStringList WithoutEmptyEndLines(QStringList lines)
{
    while (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

int WriteCaptionFile(const QString& captionPath, const QStringList& lines, const QString& header)
{
    const QStringList kept = WithoutEmptyEndLines(lines);
    if (kept.isEmpty())
        return SafeWriter::remove(captionPath);
    QStringList written;
    written.reserve(kept.size());
    // Empty lines between texts get the header too, which keeps later lines in their place. Since
    // every line has a header, a text that itself begins with "#" is read back as text.
    for (const QString& line : kept)
        written.append(header + u' ' + line);
    return TextFile::write(captionPath, written);
}
