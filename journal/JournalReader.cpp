#include "journal/JournalReader.h"

#include <QFile>
#include <QFileInfo>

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

} // namespace JournalReader
