#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// Replaces a file as a whole, or leaves it as it was: the settings file, caption files and
// saved cut-outs are written through here. The bytes go to a temporary file beside the
// target, every write and the flush to the disk are checked, and only a complete file is
// renamed over the target; on any failure the temporary file is removed. Where no temporary
// file can be made beside the target (a folder that is not writable while the file is), an
// existing file is overwritten in place: its old content is first kept in an undo record
// (see setUndoFolder), then the new content is written in one go, and the old is written
// back if that fails half-way. A file the user made read-only is never replaced.
class SafeWriter {
public:
    // What write() returns for a file without write permission; no errno value is negative.
    static constexpr int WriteProtected = -1;

    // The system calls the writer makes, so that tests can make any of them fail.
    class System {
    public:
        virtual ~System() = default;
        virtual int makeTemporary(char* pattern);
        virtual int openExisting(const char* path, int flags);
        virtual ssize_t writeAt(int fd, const char* data, size_t size, off_t offset);
        virtual int truncate(int fd, off_t length);
        virtual int sync(int fd);
        virtual int close(int fd);
        virtual int rename(const char* from, const char* to);
    };

    // 0 on success, WriteProtected for a read-only file, else the errno value of the first
    // failure (EINVAL when the target is not a regular file). Temporary files that an
    // earlier write of the same target left behind when it was killed are removed first.
    static int write(const QString& path, const QByteArray& bytes);
    static int write(const QString& path, const QByteArray& bytes, System& system);

    // The folder for undo records of writes in place (one that the game can write: the
    // settings file's). Without one, a write in place keeps the old content in memory only.
    static void setUndoFolder(const QString& folder);
    // At start: puts back the old content of every file whose write in place was killed
    // half way, so that it is the old file again, never a mix of old and new.
    static void undoInterrupted();

    // Removes the temporary files that writes of this target killed half way left beside
    // it, recognised by the writer's own naming ("." + name + ".quiblet-" + six letters).
    static void removeLeftovers(const QString& path);

    // Deletes the file unless it is read-only: 0 when it is gone (or was never there),
    // WriteProtected, or the errno value of the failure.
    static int remove(const QString& path);

    // A short German description of a failure returned by write().
    static QString errorText(int error);
};
