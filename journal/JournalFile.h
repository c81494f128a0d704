#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

// A file that only grows, line by line, for the game's journal. append() writes on the
// caller's thread, so a record is in the system's hands (and survives the program being
// killed) before the caller goes on; bringing it onto the disk (fdatasync) is left to a
// thread of its own, so a key press never waits for the disk. That thread is handed one
// thing: the number of lines appended so far; it hands back the first failure of a sync.
class JournalFile {
public:
    // Opens (creating it when missing) the file for appending; failed() tells whether that
    // worked, and error() why not.
    explicit JournalFile(const std::string& path);
    // Every appended line is on the disk before the file is closed.
    ~JournalFile();
    JournalFile(const JournalFile&) = delete;
    JournalFile& operator=(const JournalFile&) = delete;

    // Writes the bytes at the end of the file in one go; false on any failure (the file
    // may then end in part of them).
    bool append(const std::string& bytes);
    // True once opening, a write or a sync has failed; error() is the first errno value.
    bool failed() const;
    int error() const;
    // Waits until every line appended so far is on the disk (or its sync has failed).
    void waitForDisk();

private:
    void syncLoop();

    // The file's descriptor, closed by its destructor.
    class Descriptor {
    public:
        explicit Descriptor(int fd) : m_fd(fd) {}
        ~Descriptor();
        Descriptor(const Descriptor&) = delete;
        Descriptor& operator=(const Descriptor&) = delete;
        int get() const { return m_fd; }

    private:
        int m_fd;
    };

    Descriptor m_file;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_synced;
    std::uint64_t m_appended = 0; // lines written; the syncing thread's only input
    std::uint64_t m_onDisk = 0;   // lines known to be on the disk
    int m_error = 0;
    bool m_stopping = false;
    std::thread m_syncer; // last: it starts once everything above exists
};
