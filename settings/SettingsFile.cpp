#include "settings/SettingsFile.h"

#include "platform/SafeWriter.h"
#include "platform/TextFile.h"
#include "settings/IntegerText.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace {

const QString NoTipsLine = QStringLiteral("Keine Tipps");

// Values of the caption style taken when the file ends before their lines.
const int ShortFileFontSize = 24;
const ColorValue ShortFileFontColor = 255;      // red
const ColorValue ShortFileBackColor = 16777215; // white

int limitedChoice(int value)
{
    return std::clamp(value, -1, 1);
}

// A picture path that Windows-1252 cannot hold (a folder named in Cyrillic or Polish) is
// written in UTF-8 behind the UTF-8 byte-order mark. Read as Windows-1252 the mark is
// "ï»¿", which no path written before begins with (one that does is written in UTF-8 too);
// so every other path is written and read byte for byte as it always was.
const QByteArray Utf8Mark("\xEF\xBB\xBF");
// A path with a line break (Linux allows one in a name) could not stand on one line: it is
// written in UTF-8 behind the mark twice, with "%", CR and LF as "%25", "%0D" and "%0A"
// (as is a path that begins with U+FEFF, whose plain form would look alike).
const QByteArray EscapedUtf8Mark = Utf8Mark + Utf8Mark;

QByteArray escapedLineBreaks(const QByteArray& utf8)
{
    QByteArray escaped;
    for (const char byte : utf8) {
        if (byte == '%' || byte == '\r' || byte == '\n')
            escaped += '%' + QByteArray::number(static_cast<unsigned char>(byte), 16)
                                 .toUpper()
                                 .rightJustified(2, '0');
        else
            escaped += byte;
    }
    return escaped;
}

QString pathLine(const QString& path)
{
    const QStringList asIs{path};
    const QString mark = TextFile::decodeLines(Utf8Mark).value(0);
    // The UTF-8 bytes as the Windows-1252 characters that the file writes back as them.
    // A path that begins with U+FEFF would begin with the mark twice in the plain form too.
    if (path.contains(u'\r') || path.contains(u'\n') || path.startsWith(QChar(0xFEFF)))
        return TextFile::decodeLines(EscapedUtf8Mark + escapedLineBreaks(path.toUtf8())).value(0);
    if (TextFile::decodeLines(TextFile::encodeLines(asIs)) == asIs && !path.startsWith(mark))
        return path;
    return TextFile::decodeLines(Utf8Mark + path.toUtf8()).value(0);
}

QString pathOfLine(const QString& line)
{
    QByteArray bytes = TextFile::encodeLines({line});
    bytes.chop(2);
    if (!bytes.startsWith(Utf8Mark))
        return line;
    // A path may itself begin with U+FEFF, which the decoder would drop as a byte-order mark.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString path =
        bytes.startsWith(EscapedUtf8Mark)
            ? utf8.decode(QByteArray::fromPercentEncoding(bytes.sliced(EscapedUtf8Mark.size())))
            : utf8.decode(bytes.sliced(Utf8Mark.size()));
    return utf8.hasError() ? line : path;
}

} // namespace

namespace SettingsFile {

QString nameFor(const QString& programFileName)
{
    const qsizetype length = programFileName.size();
    if (length >= 4 && programFileName.at(length - 4) == u'.')
        return programFileName.left(length - 3) + QStringLiteral("ini");
    return programFileName + QStringLiteral(".ini");
}

void load(GameSettings& settings, const QString& path)
{
    settings.CurrentPicturePath.clear();
    if (path.isEmpty())
        return;
    if (const std::optional<QStringList> read = TextFile::readLines(path))
        apply(settings, *read);
}

void apply(GameSettings& settings, const QStringList& line)
{
    const qsizetype count = line.size();

    // Each number line either sets its field or, malformed, ends the whole reading.
    auto number = [&line](int index, auto assign) {
        const std::optional<int> value = IntegerText::read(line.at(index));
        if (value)
            assign(*value);
        return value.has_value();
    };
    auto choice = [&number](int index, int& field) {
        return number(index, [&field](int value) { field = limitedChoice(value); });
    };
    auto plain = [&number](int index, int& field) {
        return number(index, [&field](int value) { field = value; });
    };

    if (count >= 1) {
        QString picturePath = pathOfLine(line.at(0));
        if (picturePath.endsWith(u'/'))
            picturePath.chop(1);
        settings.CurrentPicturePath = picturePath;
    }
    if (count >= 2 && !choice(1, settings.PictureSize))
        return;
    if (count >= 3 && !choice(2, settings.RevealMode))
        return;
    if (count >= 4 && !choice(3, settings.ShowPoints))
        return;
    if (count >= 5 && !plain(4, settings.NoiseLevel))
        return;
    if (count >= 6 && !choice(5, settings.PictureOrder))
        return;
    if (count >= 7 && !line.at(6).isEmpty())
        settings.CaptionFontName = line.at(6).left(GameSettings::MaxCaptionFontNameLength);

    if (count < 8)
        settings.CaptionFontSize = ShortFileFontSize;
    else if (!plain(7, settings.CaptionFontSize))
        return;
    if (count < 9)
        settings.CaptionFontColor = ShortFileFontColor;
    else if (!plain(8, settings.CaptionFontColor))
        return;
    if (count < 10)
        settings.CaptionBackColor = ShortFileBackColor;
    else if (!plain(9, settings.CaptionBackColor))
        return;

    // Whatever the eleventh line holds, its presence turns the tips off.
    if (count >= 11)
        settings.ShowTips = false;
}

QStringList lines(const GameSettings& settings)
{
    QStringList result{pathLine(settings.CurrentPicturePath),
                       QString::number(settings.PictureSize),
                       QString::number(settings.RevealMode),
                       QString::number(settings.ShowPoints),
                       QString::number(settings.NoiseLevel),
                       QString::number(settings.PictureOrder),
                       settings.CaptionFontName,
                       QString::number(settings.CaptionFontSize),
                       QString::number(settings.CaptionFontColor),
                       QString::number(settings.CaptionBackColor)};
    if (!settings.ShowTips)
        result << NoTipsLine;
    return result;
}

bool save(const GameSettings& settings, const QString& path)
{
    return write(lines(settings), path) == 0;
}

int write(const QStringList& lines, const QString& path)
{
    return TextFile::write(path, lines);
}

QString saveFailedMessage(int error)
{
    return SaveFailedMessage + u'\r' + SafeWriter::errorText(error);
}

} // namespace SettingsFile
