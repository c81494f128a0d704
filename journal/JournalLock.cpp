#include "journal/JournalLock.h"

#include <QDir>

const QString JournalLock::AlreadyRunning = QStringLiteral(
    "Quiblet läuft schon.\rEs kann immer nur ein Spiel zur Zeit laufen; das laufende Spiel "
    "geht ungestört weiter. Bitte wechseln Sie zu dessen Fenster.");

JournalLock::JournalLock(const QString& folder)
{
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    m_lock = std::make_unique<QLockFile>(pathIn(folder));
    // Never stale by age: a game runs all evening. A lock whose process is gone is stale.
    m_lock->setStaleLockTime(0);
    m_anotherCopyRuns = !m_lock->tryLock(0) && m_lock->error() == QLockFile::LockFailedError;
}

QString JournalLock::pathIn(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("quiblet.lock"));
}
