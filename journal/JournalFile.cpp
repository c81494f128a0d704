/*
 * Appends bytes to a file on the calling thread and brings them onto the disk on a second one.
 * append() writes, counts the line in m_appended and wakes syncLoop(), which syncs and then moves
 * m_onDisk up to the count it started from; waitForDisk() sleeps until the two meet or an error is
 * set. m_mutex guards the counters, m_error and m_stopping, while the descriptor is fixed at
 * construction and used without it.
 */
#include "journal/JournalFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Gives a negative number on failure, which the constructor turns into m_error by way of errno; a
// signal during the open only repeats it.
int openForAppending(const std::string& path)
{
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

} // namespace

JournalFile::Descriptor::~Descriptor()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

JournalFile::JournalFile(const std::string& path)
    : m_file(openForAppending(path)), m_error(m_file.get() < 0 ? errno : 0),
      m_syncer([this] { syncLoop(); })
{
}

JournalFile::~JournalFile()
{
    {
        // Set under the lock, so the thread cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_syncer.join();
}

bool JournalFile::append(const std::string& bytes)
{
    // After the first failure nothing more is written, so no later line is joined to one that
    // broke off.
    if (failed())
        return false;
    // write() may take only part of the bytes; the loop goes on from there, and the line is
    // counted once it is complete.
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(m_file.get(), bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            const int error = written < 0 ? errno : EIO;
            std::lock_guard lock(m_mutex);
            if (m_error == 0)
                m_error = error;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    {
        std::lock_guard lock(m_mutex);
        ++m_appended;
    }
    m_wake.notify_one();
    return true;
}

bool JournalFile::failed() const
{
    return error() != 0;
}

int JournalFile::error() const
{
    std::lock_guard lock(m_mutex);
    return m_error;
}

void JournalFile::waitForDisk()
{
    std::unique_lock lock(m_mutex);
    m_synced.wait(lock, [this] { return m_onDisk >= m_appended || m_error != 0; });
}

void JournalFile::syncLoop()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || m_appended > m_onDisk; });
        if (m_appended > m_onDisk && m_error == 0 && m_file.get() >= 0) {
            // Lines appended while the sync runs are counted for the next one.
            const std::uint64_t target = m_appended;
            // The lock is free during the slow sync, so append() can go on counting. If the count
            // goes from 3 to 5 meanwhile, m_onDisk becomes 3 and the next wait returns at once.
            lock.unlock();
            const int result = ::fdatasync(m_file.get());
            const int error = result == 0 ? 0 : errno;
            lock.lock();
            if (error != 0 && m_error == 0)
                m_error = error;
            if (error == 0)
                m_onDisk = target;
        } else {
            // Levelling the counters after an error lets the loop sleep instead of spinning, and
            // lets the destructor's join() return.
            m_onDisk = m_appended; // nothing more can reach the disk
        }
        m_synced.notify_all();
        if (m_stopping && m_onDisk >= m_appended)
            return;
    }
}
