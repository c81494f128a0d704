#include "journal/JournalLock.h"

#include <QDir>

const QString JournalLock::AlreadyRunning = QStringLiteral(
    "Quiblet läuft schon.\rEs kann immer nur ein Spiel zur Zeit laufen; das laufende Spiel "
    "geht ungestört weiter. Bitte wechseln Sie zu dessen Fenster.");

JournalLock::JournalLock(const QString& folder)
{
    QDir().mkpath(folder);
    m_lock = std::make_unique<QLockFile>(pathIn(folder));
    // Never stale by age: a game runs all evening. A lock whose process is gone is stale.
    m_lock->setStaleLockTime(0);
    m_held = m_lock->tryLock(0);
}

QString JournalLock::pathIn(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral("quiblet.lock"));
}
