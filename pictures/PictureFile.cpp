/*
 * Opens a path, keeps the descriptor only for a regular file, and hands out the bytes whole
 * through readAll or as a C stream. Once stream() has taken the descriptor over, readAll returns
 * false.
 */
#include "pictures/PictureFile.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

PictureFile::PictureFile(const QString& path)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer forever.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat info {};
    // Checks the opened descriptor rather than the path, so the file examined is the one read
    // later.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    m_descriptor = fd;
    m_size = info.st_size;
}

PictureFile::~PictureFile()
{
    // fclose also closes the descriptor under the stream, so only one branch may run.
    if (m_stream)
        std::fclose(m_stream);
    else if (m_descriptor >= 0)
        ::close(m_descriptor);
}

std::FILE* PictureFile::stream()
{
    if (!m_stream && m_descriptor >= 0) {
        m_stream = ::fdopen(m_descriptor, "rb");
        // If fdopen fails, the descriptor stays here for the destructor to close.
        if (m_stream)
            m_descriptor = -1;
    }
    return m_stream;
}

bool PictureFile::readAll(QByteArray& contents, qint64 maxBytes)
{
    if (m_descriptor < 0 || m_size > maxBytes)
        return false;
    contents.resize(static_cast<qsizetype>(m_size));
    qint64 done = 0;
    while (done < m_size) {
        // pread may deliver less than asked, hence the loop; it leaves the file position alone, so
        // a later stream() still starts at byte 0.
        const ssize_t got =
            ::pread(m_descriptor, contents.data() + done, size_t(m_size - done), done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += got;
    }
    // A file that shrank since it was opened ends where its data ends.
    contents.truncate(static_cast<qsizetype>(done));
    return true;
}
