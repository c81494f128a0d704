#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// One running game per journal folder: a second copy started while one runs (a double click)
// must neither offer the running game for resuming nor write into its journal. The lock is
// a file in the folder that names the process holding it; a copy that crashed holds it no
// more, since its process is gone, and the next start takes the lock over. A folder where no
// lock can be made (not writable, no folder at all) stops no game: it then plays without
// the lock, and its journal says what it meets.
class JournalLock {
public:
    static const QString AlreadyRunning;

    // Takes the lock of the folder (creating the folder), held until destruction.
    explicit JournalLock(const QString& folder);
    JournalLock(const JournalLock&) = delete;
    JournalLock& operator=(const JournalLock&) = delete;

    // True when another running copy of the game holds the folder.
    bool anotherCopyRuns() const { return m_anotherCopyRuns; }
    // True when this game holds the folder.
    bool held() const { return m_lock && m_lock->isLocked(); }

    static QString pathIn(const QString& folder);

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_anotherCopyRuns = false;
};
