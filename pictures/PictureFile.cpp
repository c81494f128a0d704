#include "pictures/PictureFile.h"

#include <QFile>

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
    if (m_stream)
        std::fclose(m_stream);
    else if (m_descriptor >= 0)
        ::close(m_descriptor);
}

std::FILE* PictureFile::stream()
{
    if (!m_stream && m_descriptor >= 0) {
        m_stream = ::fdopen(m_descriptor, "rb");
        if (m_stream)
            m_descriptor = -1;
    }
    return m_stream;
}
