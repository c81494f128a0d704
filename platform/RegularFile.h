#pragma once

#include <QByteArray>
#include <QString>

// Files that come from outside (pictures, captions, the settings file) are read only when
// they are regular files, and never past a limit: a FIFO named like a picture must not block
// the game, and a link to /dev/zero must not fill the memory.
namespace RegularFile {

enum class Status {
    Read,       // the bytes are the file's first bytes, at most the limit
    NotRegular, // a directory, FIFO, socket or device: nothing was read
    Unreadable, // missing, not permitted or a read error
};

struct Contents {
    Status status = Status::Unreadable;
    QByteArray bytes;
    // The file holds more than the limit; the bytes are its beginning.
    bool truncated = false;
};

// Opens without waiting for a writer (a FIFO), checks the opened file's kind and reads at
// most maxBytes.
Contents read(const QString& path, qint64 maxBytes);

// True when the path names a regular file (following links), without opening it.
bool isRegular(const QString& path);

} // namespace RegularFile
