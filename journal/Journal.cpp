#include "journal/Journal.h"

#include "journal/JournalReader.h"

#include <QFile>

#include <algorithm>

Journal::Journal(const QString& path) : m_path(path), m_file(QFile::encodeName(path).toStdString())
{
}

Journal::Outcome Journal::record(const JournalLine::Fields& state, const QString& unchangedAlone)
{
    JournalLine::Record record;
    record.changes = JournalLine::changesBetween(m_written, state);
    const bool onlyTheAlone = std::all_of(
        record.changes.begin(), record.changes.end(),
        [&](const JournalLine::Change& change) { return change.key == unchangedAlone; });
    if (onlyTheAlone && (!m_file.failed() || m_reported))
        return m_file.failed() ? Outcome::FailedBefore : Outcome::Written;
    const Outcome outcome = append(record);
    if (outcome == Outcome::Written)
        m_written = state;
    return outcome;
}

Journal::Outcome Journal::finish()
{
    JournalLine::Record record;
    record.end = true;
    const Outcome outcome = append(record);
    m_file.waitForDisk();
    return outcome;
}

Journal::Outcome Journal::append(const JournalLine::Record& record)
{
    // After a failure nothing more is written: a reader stops at the first damaged record
    // anyway, and a half-written one may stand at the end.
    if (!m_file.failed()) {
        JournalLine::Record numbered = record;
        std::uint64_t number = numbered.number = m_number + 1;
        std::string lines = JournalLine::format(numbered);
        // Never a line the reader refuses: a record too long for it goes as several,
        // written in one go.
        if (lines.size() - 1 > static_cast<std::size_t>(JournalReader::MaxLineBytes)) {
            lines.clear();
            number = m_number;
            for (JournalLine::Record& line : JournalLine::split(
                     record, static_cast<std::size_t>(JournalReader::MaxLineBytes))) {
                line.number = ++number;
                lines += JournalLine::format(line);
            }
        }
        if (m_file.append(lines)) {
            m_number = number;
            return Outcome::Written;
        }
    }
    if (m_reported)
        return Outcome::FailedBefore;
    m_reported = true;
    return Outcome::FailedNow;
}
