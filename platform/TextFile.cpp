#include "platform/TextFile.h"

#include "platform/RegularFile.h"
#include "platform/SafeWriter.h"

namespace {

// Unicode code points of the bytes 0x80 to 0x9F. The five bytes that Windows-1252 leaves
// unassigned map to the control character of the same number, as Windows itself does, so
// that reading and writing them again keeps the file unchanged.
constexpr char16_t HighControlRange[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QChar decodeByte(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(HighControlRange[byte - 0x80]);
    return QChar(byte);
}

char encodeCodePoint(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<char>(codePoint);
    for (int i = 0; i < 32; ++i)
        if (HighControlRange[i] == codePoint)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

namespace TextFile {

QStringList decodeLines(const QByteArray& bytes)
{
    QStringList lines;
    QString line;
    bool lineOpen = false;
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == 0)
            break;
        if (byte == '\r' || byte == '\n') {
            lines.append(line);
            line.clear();
            lineOpen = false;
            if (byte == '\r' && i + 1 < size && bytes[i + 1] == '\n')
                ++i;
            continue;
        }
        line.append(decodeByte(byte));
        lineOpen = true;
    }
    if (lineOpen)
        lines.append(line);
    return lines;
}

QByteArray encodeLines(const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines) {
        // Whole code points, so that a character outside the basic plane becomes one "?".
        for (const char32_t codePoint : line.toUcs4())
            bytes.append(encodeCodePoint(codePoint));
        bytes.append("\r\n");
    }
    return bytes;
}

std::optional<QStringList> readLines(const QString& path)
{
    const RegularFile::Contents contents = RegularFile::read(path, MaxBytes);
    if (contents.status != RegularFile::Status::Read)
        return std::nullopt;
    return decodeLines(contents.bytes);
}

bool readsOnlyInPart(const QString& path)
{
    const RegularFile::Contents contents = RegularFile::read(path, MaxBytes);
    return contents.status == RegularFile::Status::Read &&
           (contents.truncated || contents.bytes.contains('\0'));
}

bool writeLines(const QString& path, const QStringList& lines)
{
    return write(path, lines) == 0;
}

int write(const QString& path, const QStringList& lines)
{
    return SafeWriter::write(path, encodeLines(lines));
}

} // namespace TextFile
