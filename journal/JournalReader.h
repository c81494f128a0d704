#pragma once

#include "journal/JournalLine.h"

#include <QByteArray>
#include <QString>

#include <functional>

// What a journal holds, read from its first record up to the first damaged one: a record
// that fails its checksum, is cut off (no line end), is out of order or is too long ends
// the reading, and everything before it counts.
struct JournalReading {
    JournalLine::Fields fields;
    // The run ended cleanly (or its game has been taken care of): nothing to resume.
    bool ended = false;
    // Good records read, the end record included.
    int records = 0;
    // Where the good records end; a journal is continued from there.
    qsizetype goodBytes = 0;
};

namespace JournalReader {

// Longer lines are taken as damage; the writer spreads a longer record over several lines.
constexpr qsizetype MaxLineBytes = 4 * 1024 * 1024;

JournalReading read(const QByteArray& bytes);
// The journal file, read a line at a time; an empty reading when it cannot be read. Only
// its first MaxFileBytes count. With `keep`, only the fields whose keys it takes are kept
// (every record is read and checked all the same): a look at a long game without holding it.
constexpr qsizetype MaxFileBytes = 256 * 1024 * 1024;
using KeyFilter = std::function<bool(const QString& key)>;
JournalReading readFile(const QString& path, const KeyFilter& keep = {});
// The file's last line is an end record: a run that ended cleanly (or whose game has been
// taken care of), told from the file's tail alone.
bool endsCleanly(const QString& path);

} // namespace JournalReader
