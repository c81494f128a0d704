/*
 * Reads a file through one descriptor and checks its kind after opening, so the file checked is
 * the file read even if the path is replaced meanwhile. The result starts as Unreadable and turns
 * to Read at the very end, so a failed call can return at once.
 */
#include "platform/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

namespace RegularFile {

Contents read(const QString& path, qint64 maxBytes)
{
    Contents contents;
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
    const FileDescriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.get() < 0)
        return contents;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0)
        return contents;
    if (!S_ISREG(info.st_mode)) {
        contents.status = Status::NotRegular;
        return contents;
    }
    // Only the opening needed O_NONBLOCK; the reads below are meant to wait for their data.
    const int flags = ::fcntl(fd.get(), F_GETFL);
    if (flags >= 0)
        ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK);

    // The stated size is only a hint: the file may grow or shrink while it is read.
    const qint64 expected = qMin<qint64>(qMax<qint64>(info.st_size, 0), maxBytes);
    QByteArray bytes;
    // The spare byte lets the end be seen without growing: for 100 stated bytes the buffer is 101,
    // and the second read returns 0.
    bytes.resize(expected + 1 > maxBytes ? maxBytes : expected + 1);
    qint64 used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (used >= maxBytes)
                break;
            bytes.resize(qMin<qint64>(maxBytes, qMax<qint64>(used * 2, 4096)));
        }
        const ssize_t got = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return contents;
        }
        if (got == 0)
            break;
        used += got;
    }
    // The loop stopped at the limit without seeing the end. One more byte tells a file of exactly
    // maxBytes from a longer one.
    if (used >= maxBytes) {
        char probe = 0;
        ssize_t more;
        do
            more = ::read(fd.get(), &probe, 1);
        while (more < 0 && errno == EINTR);
        contents.truncated = more > 0;
    }
    bytes.truncate(used);
    contents.bytes = std::move(bytes);
    contents.status = Status::Read;
    return contents;
}

bool isRegular(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace RegularFile
