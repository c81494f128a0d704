/*
 * Finds the games that earlier runs left in the journal folder and words them for a list. Each
 * journal is read through a key filter for its summary first; the complete fields are read again
 * from the file when one game is wanted.
 */
#include "journal/KeptGame.h"

#include "journal/JournalFolder.h"
#include "journal/JournalReader.h"
#include "scoring/Groups.h"

#include <QFileInfo>

JournalLine::Fields KeptGame::fields() const
{
    // Reads the file anew on each call. If it can no longer be opened, the fields come back empty.
    return JournalReader::readFile(journal).fields;
}

namespace KeptGames {

std::vector<KeptGame> inFolder(const QString& folder, const QString& runningJournal)
{
    std::vector<KeptGame> games;
    if (folder.isEmpty())
        return games;
    // Both paths are made absolute, so that a relative spelling of the running journal still
    // matches.
    const QString running = QFileInfo(runningJournal).absoluteFilePath();
    for (const QString& journal : JournalFolder::journals(folder)) {
        if (!runningJournal.isEmpty() && QFileInfo(journal).absoluteFilePath() == running)
            continue;
        // The filter must let through every key that summarize uses; a key it drops looks as if
        // the journal had never held it.
        const JournalSummary summary =
            summarize(JournalReader::readFile(journal, JournalSummary::readsKey).fields);
        if (summary.played)
            games.push_back({journal, summary});
    }
    return games;
}

QString describe(const JournalSummary& summary)
{
    // The quotes keep "Uhr" as plain text, since letters such as h are format codes.
    const QString when = summary.stopped.isValid()
                             ? summary.stopped.toString(QStringLiteral("dd.MM.yyyy, HH:mm 'Uhr'"))
                             : QStringLiteral("Zeit unbekannt");
    const QString leader = summary.leadingGroup > 0
                               ? QStringLiteral("vorn Gruppe %1 mit %2 Punkten")
                                     .arg(Groups::Letter(summary.leadingGroup))
                                     .arg(summary.leadingScore)
                               : QStringLiteral("keine Gruppe mit Punkten");
    return QStringLiteral("%1: Runde %2, %3").arg(when).arg(summary.round).arg(leader);
}

} // namespace KeptGames
