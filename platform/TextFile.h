#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The program's text files (settings file, caption files): Windows-1252 without byte-order
// mark. Reading accepts CR LF, a lone CR and a lone LF as line ends, counts a last line
// without line end, and stops at a zero byte. Writing ends every line with CR LF, the last
// one included, and writes "?" for a character that Windows-1252 cannot hold.
namespace TextFile {

// The most that is read of a text file. The settings file and a caption hold a few short
// lines; an over-long file (or a link to an endless device) is read up to here and the
// rest ignored, as lines beyond those the game uses are ignored.
inline constexpr qint64 MaxBytes = 64 * 1024;

// The lines of the file's first MaxBytes, or nothing when the file cannot be read or is no
// regular file (a FIFO, device or folder; opening one never waits).
std::optional<QStringList> readLines(const QString& path);
// Whether reading the file would leave part of it out: it is a regular file that holds more
// than MaxBytes, or a zero byte. Rewriting such a file from its lines would lose the rest.
bool readsOnlyInPart(const QString& path);

// Replaces the file as a whole: either all lines are written or the old file stays.
// Returns false when the file could not be written.
bool writeLines(const QString& path, const QStringList& lines);
// The same, returning 0 or the reason of the failure as SafeWriter::write() gives it.
int write(const QString& path, const QStringList& lines);

// The conversions behind reading and writing, on bytes in memory.
QStringList decodeLines(const QByteArray& bytes);
QByteArray encodeLines(const QStringList& lines);

} // namespace TextFile
