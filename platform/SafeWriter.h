#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

// Replaces a file as a whole, or leaves it as it was: the settings file, caption files and
// saved cut-outs are written through here. The bytes go to a temporary file beside the
// target, every write and the flush to the disk are checked, and only a complete file is
// renamed over the target; on any failure the temporary file is removed. Where no temporary
// file can be made beside the target (a folder that is not writable while the file is), an
// existing file is overwritten in place, and its old beginning is written back if that
// fails half-way.
class SafeWriter {
public:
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

    // 0 on success, else the errno value of the first failure (EINVAL when the target is
    // not a regular file).
    static int write(const QString& path, const QByteArray& bytes);
    static int write(const QString& path, const QByteArray& bytes, System& system);

    // A short German description of a failure returned by write().
    static QString errorText(int error);
};
