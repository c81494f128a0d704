#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// Where the journals of the game's runs are kept, and which of them: one file per run,
// named by the date and time it started ("quiblet-2026-12-17-203015.journal"), the last
// KeptJournals of them kept.
namespace JournalFolder {

constexpr int KeptJournals = 20;

// The per-user state folder, quiblet/ inside $XDG_STATE_HOME when that holds an absolute
// path, else inside ~/.local/state; but beside the settings file when that lies beside
// the program (a portable copy keeps everything in its own folder).
QString folderFor(const QString& settingsFile, const QString& programFolder,
                  const QString& xdgStateHome, const QString& home);

// The journals in the folder, newest first.
QStringList journals(const QString& folder);
// A name for a journal started at that time that no file has yet; the folder is created.
QString newJournalPath(const QString& folder, const QDateTime& started);
// Where a journal damaged in its middle is kept whole before it is cut back to its good
// records: beside it, under a name that is no journal's.
QString damagedCopyPath(const QString& journal);
// Removes all but the newest KeptJournals journals, and the damaged copies of those removed.
void removeOld(const QString& folder);

} // namespace JournalFolder

// The journal folder of the running program, for the given settings file.
QString JournalFolderPath(const QString& settingsFile);
