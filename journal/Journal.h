#pragma once

#include "journal/JournalFile.h"
#include "journal/JournalLine.h"

#include <QString>

// The game's journal of one run: after every change the state as fields, written as the
// difference to the last record, so a record is short (an uncover step is a few fields)
// while the records together always give the whole state. See JournalLine for the format.
class Journal {
public:
    // Appends to the file, creating it when missing.
    explicit Journal(const QString& path);
    ~Journal() = default;
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    const QString& path() const { return m_path; }

    enum class Outcome {
        Written,     // on its way to the disk, or nothing had changed
        FailedNow,   // this record, or one before it, could not be written: say so once
        FailedBefore // the failure has been reported; nothing more is written
    };
    // The state now; fields named in unchangedAlone (the time) make no record of their own.
    Outcome record(const JournalLine::Fields& state, const QString& unchangedAlone = {});
    // The clean end: the end record, on the disk before this returns.
    Outcome finish();

private:
    Outcome append(const JournalLine::Record& record);

    QString m_path;
    JournalFile m_file;
    JournalLine::Fields m_written;
    std::uint64_t m_number = 0;
    bool m_reported = false;
};
