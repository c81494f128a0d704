#include "platform/SafeWriter.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes all bytes at the offset, going on after short writes and interruptions.
int writeAll(SafeWriter::System& system, int fd, const char* data, qint64 size, off_t offset)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t written = system.writeAt(fd, data + done, static_cast<size_t>(size - done),
                                               offset + static_cast<off_t>(done));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return EIO;
        done += written;
    }
    return 0;
}

// A file system that cannot sync (EINVAL) has nothing to report; a disk error or a full
// disk found while flushing is a failure.
int syncRetrying(SafeWriter::System& system, int fd)
{
    while (system.sync(fd) != 0) {
        if (errno == EINVAL || errno == ENOTSUP)
            return 0;
        if (errno != EINTR)
            return errno;
    }
    return 0;
}

// The file a path names: a symbolic link is followed, so that the link stays and its
// target receives the new content, as it would with any editor.
QByteArray resolvedTarget(const QByteArray& path)
{
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
        return path;
    char resolved[PATH_MAX];
    if (::realpath(path.constData(), resolved) == nullptr)
        return path;
    return QByteArray(resolved);
}

// The permissions a new file gets from the process: 0666 less the umask.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Sets made when the temporary file could be created.
int replaceThroughTemporary(SafeWriter::System& system, const QByteArray& target,
                            const QByteArray& bytes, mode_t mode, bool& made)
{
    const qsizetype slash = target.lastIndexOf('/');
    QByteArray pattern = target.left(slash + 1) + '.' + target.mid(slash + 1) + ".XXXXXX";
    const int fd = system.makeTemporary(pattern.data());
    made = fd >= 0;
    if (fd < 0)
        return errno;

    // A file system without permissions (a FAT stick) refuses this; the file is fine anyway.
    ::fchmod(fd, mode);
    int error = writeAll(system, fd, bytes.constData(), bytes.size(), 0);
    if (error == 0)
        error = syncRetrying(system, fd);
    // On some file systems a delayed write error shows only when the file is closed.
    if (system.close(fd) != 0 && error == 0 && errno != EINTR)
        error = errno;
    if (error == 0 && system.rename(pattern.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0)
        ::unlink(pattern.constData());
    return error;
}

// Overwrites an existing regular file where it is. Its old bytes that the new ones cover are
// kept in memory first (never more than the new content), so a failure can write them back.
int replaceInPlace(SafeWriter::System& system, const QByteArray& target, const QByteArray& bytes)
{
    const int fd = system.openExisting(target.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = S_ISREG(info.st_mode) ? errno : EINVAL;
        system.close(fd);
        return error;
    }
    const off_t oldSize = info.st_size;
    QByteArray old(static_cast<qsizetype>(qMin<qint64>(oldSize, bytes.size())), '\0');
    qsizetype got = 0;
    while (got < old.size()) {
        const ssize_t n = ::pread(fd, old.data() + got, static_cast<size_t>(old.size() - got), got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            system.close(fd);
            return error;
        }
        got += n;
    }

    int error = writeAll(system, fd, bytes.constData(), bytes.size(), 0);
    if (error == 0 && oldSize > bytes.size() && system.truncate(fd, bytes.size()) != 0)
        error = errno;
    if (error == 0)
        error = syncRetrying(system, fd);
    if (error != 0) {
        // The old bytes fit where they were, so writing them back needs no new space.
        writeAll(system, fd, old.constData(), old.size(), 0);
        system.truncate(fd, oldSize);
        syncRetrying(system, fd);
    }
    // The flush has told how it went; closing has nothing to add.
    system.close(fd);
    return error;
}

} // namespace

int SafeWriter::System::makeTemporary(char* pattern)
{
    return ::mkostemp(pattern, O_CLOEXEC);
}

int SafeWriter::System::openExisting(const char* path, int flags)
{
    return ::open(path, flags);
}

ssize_t SafeWriter::System::writeAt(int fd, const char* data, size_t size, off_t offset)
{
    return ::pwrite(fd, data, size, offset);
}

int SafeWriter::System::truncate(int fd, off_t length)
{
    return ::ftruncate(fd, length);
}

int SafeWriter::System::sync(int fd)
{
    return ::fsync(fd);
}

int SafeWriter::System::close(int fd)
{
    return ::close(fd);
}

int SafeWriter::System::rename(const char* from, const char* to)
{
    return ::rename(from, to);
}

int SafeWriter::write(const QString& path, const QByteArray& bytes)
{
    System system;
    return write(path, bytes, system);
}

int SafeWriter::write(const QString& path, const QByteArray& bytes, System& system)
{
    const QByteArray target = resolvedTarget(QFile::encodeName(path));
    struct stat info {};
    const bool exists = ::stat(target.constData(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode))
        return EINVAL;
    // A replaced file keeps its permissions; a new one gets the usual ones.
    const mode_t mode = exists ? (info.st_mode & 07777) : newFileMode();

    bool made = false;
    const int error = replaceThroughTemporary(system, target, bytes, mode, made);
    if (error == 0 || !exists)
        return error;
    // Only a temporary file that could not be made (no permission in the folder, no free
    // file entry) calls for the fallback; a failure after it was made would fail in place too.
    if (made || (error != EACCES && error != EPERM && error != ENOSPC && error != EDQUOT))
        return error;
    return replaceInPlace(system, target, bytes);
}

QString SafeWriter::errorText(int error)
{
    switch (error) {
    case 0:
        return QString();
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("Der Datenträger ist voll.");
    case EACCES:
    case EPERM:
        return QStringLiteral("Keine Schreibberechtigung.");
    case EROFS:
        return QStringLiteral("Der Datenträger ist schreibgeschützt.");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Der Ordner existiert nicht.");
    case EINVAL:
    case EISDIR:
        return QStringLiteral("Das Ziel ist keine gewöhnliche Datei.");
    case ENAMETOOLONG:
        return QStringLiteral("Der Dateiname ist zu lang.");
    default:
        return QStringLiteral("Schreibfehler (Systemfehler %1).").arg(error);
    }
}
