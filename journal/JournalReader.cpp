#include "journal/JournalReader.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace JournalReader {

JournalReading read(const QByteArray& bytes)
{
    JournalReading reading;
    qsizetype start = 0;
    while (start < bytes.size() && !reading.ended) {
        const qsizetype end = bytes.indexOf('\n', start);
        if (end < 0 || end - start > MaxLineBytes)
            break;
        const std::optional<JournalLine::Record> record = JournalLine::parse(
            std::string_view(bytes.constData() + start, static_cast<std::size_t>(end - start)));
        if (!record || record->number != static_cast<std::uint64_t>(reading.records) + 1)
            break;
        JournalLine::apply(record->changes, reading.fields);
        reading.ended = record->end;
        ++reading.records;
        start = end + 1;
        reading.goodBytes = start;
    }
    return reading;
}

JournalReading readFile(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    return read(file.read(MaxFileBytes));
}

bool endsCleanly(const QString& path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    // An end record is "Q1 <number> end <checksum>": well under a hundred bytes.
    constexpr qint64 Tail = 100;
    const qint64 size = file.size();
    if (!file.seek(std::max<qint64>(0, size - Tail)))
        return false;
    const QByteArray tail = file.readAll();
    if (!tail.endsWith('\n'))
        return false;
    const qsizetype start = tail.lastIndexOf('\n', tail.size() - 2) + 1;
    if (start == 0 && size > Tail)
        return false;
    const std::optional<JournalLine::Record> last = JournalLine::parse(std::string_view(
        tail.constData() + start, static_cast<std::size_t>(tail.size() - 1 - start)));
    return last && last->end;
}

} // namespace JournalReader
