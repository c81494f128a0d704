#include "platform/SafeWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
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

// Whether the file's owner took the write permission away from it. The owner's own bit
// counts for the owner and for root, who could write anyway (a game started as root must
// not rewrite a quiz master's read-only file); others are asked through access().
bool writeProtected(const QByteArray& target, const struct stat& info)
{
    const uid_t user = ::geteuid();
    if (user == info.st_uid || user == 0)
        return (info.st_mode & S_IWUSR) == 0;
    return ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0;
}

constexpr char TemporaryMark[] = ".quiblet-";
constexpr qsizetype RandomPart = 6; // the "XXXXXX" that mkostemp fills in

// The beginning of every temporary file name for the target, before its random part:
// "." + the target's name + ".quiblet-". A long name is cut (at a character boundary) so
// that the whole temporary name stays within the folder's name limit.
QByteArray temporaryPrefix(const QByteArray& target)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : target.left(slash + 1);
    QByteArray name = target.mid(slash + 1);
    long limit = ::pathconf(folder.constData(), _PC_NAME_MAX);
    if (limit <= 0)
        limit = NAME_MAX;
    const qsizetype room = limit - 1 - qsizetype(sizeof TemporaryMark - 1) - RandomPart;
    if (name.size() > room) {
        qsizetype cut = qMax<qsizetype>(room, 0);
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.truncate(cut);
    }
    return target.left(slash + 1) + '.' + name + TemporaryMark;
}

// Whether a name is one the writer gives its temporary files for this prefix's target.
bool isTemporaryName(const QByteArray& name, const QByteArray& prefixName)
{
    if (name.size() != prefixName.size() + RandomPart || !name.startsWith(prefixName))
        return false;
    for (qsizetype i = prefixName.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// Sets made when the temporary file could be created.
int replaceThroughTemporary(SafeWriter::System& system, const QByteArray& target,
                            const QByteArray& bytes, mode_t mode, bool& made)
{
    QByteArray pattern = temporaryPrefix(target) + QByteArray(RandomPart, 'X');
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

QByteArray& undoFolder()
{
    static QByteArray folder;
    return folder;
}

constexpr char UndoPrefix[] = ".quiblet-undo-";
constexpr char UndoSuffix[] = ".undo";

// The undo record of a target: one per target, named after a digest of its path.
QByteArray undoRecordPath(const QByteArray& target)
{
    return undoFolder() + UndoPrefix +
           QCryptographicHash::hash(target, QCryptographicHash::Sha1).toHex() + UndoSuffix;
}

// Reads the whole file from the start.
int readAll(int fd, off_t size, QByteArray& bytes)
{
    bytes = QByteArray(static_cast<qsizetype>(size), '\0');
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n =
            ::pread(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got), got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        got += n;
    }
    return 0;
}

// Overwrites an existing regular file where it is. Its old content is kept first: in
// memory, so that a failure can write it back, and, where an undo folder is set, in an
// undo record on the disk, so that a write killed half way is undone at the next start.
// Without a record on the disk the file is not touched.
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
    QByteArray old;
    int error = readAll(fd, oldSize, old);
    const QByteArray record = undoFolder().isEmpty() ? QByteArray() : undoRecordPath(target);
    if (error == 0 && !record.isEmpty()) {
        // The record is written as any file is, through a temporary file in its folder.
        SafeWriter::removeLeftovers(QFile::decodeName(record));
        SafeWriter::System plain;
        bool made = false;
        error = replaceThroughTemporary(plain, record, target + '\0' + old, 0600, made);
    }
    if (error != 0) {
        system.close(fd);
        return error;
    }

    // The new content in one go, then the length; the old stays in the record until the
    // new is on the disk.
    error = writeAll(system, fd, bytes.constData(), bytes.size(), 0);
    if (error == 0 && oldSize > bytes.size() && system.truncate(fd, bytes.size()) != 0)
        error = errno;
    if (error == 0)
        error = syncRetrying(system, fd);
    bool restored = false;
    if (error != 0) {
        // Unless the file was already shortened, the old bytes fit where they were, so
        // writing them back needs no new space.
        restored = writeAll(system, fd, old.constData(), old.size(), 0) == 0 &&
                   system.truncate(fd, oldSize) == 0 && syncRetrying(system, fd) == 0;
    }
    // The flush has told how it went; closing has nothing to add.
    system.close(fd);
    // A file that could not be put back keeps its record, for the next start.
    if (!record.isEmpty() && (error == 0 || restored))
        ::unlink(record.constData());
    return error;
}

// Puts a record's old content back into its target, where it is.
bool undoFromRecord(const QByteArray& recordPath)
{
    const int recordFd = ::open(recordPath.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    QByteArray record;
    const bool read = recordFd >= 0 && ::fstat(recordFd, &info) == 0 && S_ISREG(info.st_mode) &&
                      readAll(recordFd, info.st_size, record) == 0;
    if (recordFd >= 0)
        ::close(recordFd);
    const qsizetype end = record.indexOf('\0');
    if (!read || end <= 0)
        return read; // a record cut short before its path holds nothing to undo
    const QByteArray target = record.left(end);
    const QByteArray old = record.mid(end + 1);
    const int fd = ::open(target.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    SafeWriter::System system;
    const bool undone = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
                        writeAll(system, fd, old.constData(), old.size(), 0) == 0 &&
                        ::ftruncate(fd, old.size()) == 0 && syncRetrying(system, fd) == 0;
    ::close(fd);
    return undone;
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

void SafeWriter::setUndoFolder(const QString& folder)
{
    undoFolder() =
        folder.isEmpty() ? QByteArray() : QFile::encodeName(QDir(folder).absolutePath()) + '/';
}

void SafeWriter::undoInterrupted()
{
    const QByteArray folder = undoFolder();
    if (folder.isEmpty())
        return;
    DIR* directory = ::opendir(folder.constData());
    if (directory == nullptr)
        return;
    QList<QByteArray> records;
    while (const dirent* entry = ::readdir(directory)) {
        const QByteArray name(entry->d_name);
        if (name.startsWith(UndoPrefix) && name.endsWith(UndoSuffix))
            records << folder + name;
    }
    ::closedir(directory);
    for (const QByteArray& record : records) {
        // A record whose target cannot be written now stays for the next start.
        if (undoFromRecord(record))
            ::unlink(record.constData());
        removeLeftovers(QFile::decodeName(record));
    }
}

void SafeWriter::removeLeftovers(const QString& path)
{
    const QByteArray prefix = temporaryPrefix(resolvedTarget(QFile::encodeName(path)));
    const qsizetype slash = prefix.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : prefix.left(slash + 1);
    const QByteArray prefixName = prefix.mid(slash + 1);
    DIR* directory = ::opendir(folder.constData());
    if (directory == nullptr)
        return;
    QList<QByteArray> leftovers;
    while (const dirent* entry = ::readdir(directory)) {
        const QByteArray name(entry->d_name);
        struct stat info {};
        if (isTemporaryName(name, prefixName) && ::lstat((folder + name).constData(), &info) == 0 &&
            S_ISREG(info.st_mode))
            leftovers << folder + name;
    }
    ::closedir(directory);
    for (const QByteArray& leftover : leftovers)
        ::unlink(leftover.constData());
}

int SafeWriter::remove(const QString& path)
{
    const QByteArray target = QFile::encodeName(path);
    struct stat info {};
    if (::lstat(target.constData(), &info) != 0)
        return errno == ENOENT ? 0 : errno;
    if (S_ISREG(info.st_mode) && writeProtected(target, info))
        return WriteProtected;
    if (::unlink(target.constData()) != 0 && errno != ENOENT)
        return errno;
    return 0;
}

int SafeWriter::write(const QString& path, const QByteArray& bytes, System& system)
{
    const QByteArray target = resolvedTarget(QFile::encodeName(path));
    struct stat info {};
    const bool exists = ::stat(target.constData(), &info) == 0;
    if (exists && !S_ISREG(info.st_mode))
        return EINVAL;
    if (exists && writeProtected(target, info))
        return WriteProtected;
    // A write killed half way left its temporary file; this write takes its place.
    removeLeftovers(path);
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
    case WriteProtected:
        return QStringLiteral("Die Datei ist schreibgeschützt.");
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
