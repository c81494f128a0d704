#include "journal/JournalReader.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace JournalReader {

namespace {

// Takes one line (without its "\n") into the reading; false once the reading ends there.
bool take(JournalReading& reading, std::string_view line, const KeyFilter& keep)
{
    if (static_cast<qsizetype>(line.size()) > MaxLineBytes)
        return false;
    std::optional<JournalLine::Record> record = JournalLine::parse(line);
    if (!record || record->number != static_cast<std::uint64_t>(reading.records) + 1)
        return false;
    if (keep)
        std::erase_if(record->changes,
                      [&](const JournalLine::Change& change) { return !keep(change.key); });
    JournalLine::apply(record->changes, reading.fields);
    reading.ended = record->end;
    ++reading.records;
    reading.goodBytes += static_cast<qsizetype>(line.size()) + 1;
    return !reading.ended;
}

} // namespace

JournalReading read(const QByteArray& bytes)
{
    JournalReading reading;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype end = bytes.indexOf('\n', start);
        if (end < 0 || !take(reading,
                             std::string_view(bytes.constData() + start,
                                              static_cast<std::size_t>(end - start)),
                             {}))
            break;
        start = end + 1;
    }
    return reading;
}

JournalReading readFile(const QString& path, const KeyFilter& keep)
{
    JournalReading reading;
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return reading;
    // A block at a time, so that a long journal is never held whole; the start of a line
    // that runs on past a block waits for the next one. (QFile::readLine with room for the
    // longest line allocates that room for every line, which took minutes over a long
    // journal.)
    constexpr qint64 Block = 1024 * 1024;
    QByteArray pending;
    qint64 taken = 0;
    while (taken < MaxFileBytes) {
        const QByteArray block = file.read(std::min<qint64>(Block, MaxFileBytes - taken));
        if (block.isEmpty())
            break;
        taken += block.size();
        pending += block;
        qsizetype start = 0;
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n', start)) {
            const std::string_view line(pending.constData() + start,
                                        static_cast<std::size_t>(end - start));
            if (!take(reading, line, keep))
                return reading;
            start = end + 1;
        }
        pending.remove(0, start);
        if (pending.size() > MaxLineBytes)
            break;
    }
    return reading;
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
