/*
 * Hands out a caption file's lines from memory while its path and stat stamp match the previous
 * read, and reads the file again otherwise.
 */
#include "captions/CaptionFileCache.h"

#include "platform/TextFile.h"

#include <QFile>

#include <algorithm>
#include <ctime>
#include <sys/stat.h>

namespace {

// The clock that stamps file times.
qint64 fileClockNow()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

std::optional<QStringList> CaptionFileCache::lines(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) {
        m_stamp.reset();
        m_lines.reset();
        return std::nullopt;
    }
    // Taken before the read, so a change made while reading gives the next call a different stamp.
    const Stamp stamp{static_cast<qint64>(info.st_dev), static_cast<qint64>(info.st_ino),
                      static_cast<qint64>(info.st_size),
                      qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                      qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
    if (path == m_path && m_stamp == stamp)
        return m_lines;
    // A file changed 0.4 s ago gives 400000000, not above the limit, so no stamp is kept and the
    // next call reads again.
    const bool settled = fileClockNow() - std::max(stamp.modified, stamp.changed) > 1000000000;
    m_path = path;
    m_lines = TextFile::readLines(path);
    // An unreadable file is tried again next time: its permissions may be mended meanwhile.
    m_stamp = m_lines && settled ? std::optional<Stamp>(stamp) : std::nullopt;
    return m_lines;
}
