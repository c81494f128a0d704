#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// One running game per journal folder: a second copy started while one runs (a double click)
// must neither offer the running game for resuming nor write into its journal. The lock is
// a file in the folder that names the process holding it; a copy that crashed holds it no
// more, since its process is gone, and the next start takes the lock over.
class JournalLock {
public:
    static const QString AlreadyRunning;

    // Takes the lock of the folder (creating the folder), held until destruction.
    explicit JournalLock(const QString& folder);
    JournalLock(const JournalLock&) = delete;
    JournalLock& operator=(const JournalLock&) = delete;

    // False when another running copy of the game holds the folder.
    bool held() const { return m_held; }

    static QString pathIn(const QString& folder);

private:
    std::unique_ptr<QLockFile> m_lock;
    bool m_held = false;
};
