#pragma once

#include "journal/JournalFields.h"
#include "journal/JournalLine.h"

#include <QString>

#include <vector>

// A game of an earlier run as its journal left it: up to its last good record, whether the
// run ended cleanly or was killed. Only its summary is held; the game itself is read from
// the journal when it is wanted (fields()), one at a time.
struct KeptGame {
    QString journal;
    JournalSummary summary;

    JournalLine::Fields fields() const;
};

namespace KeptGames {

// The kept games in the journal folder, newest first: every journal but the running one's
// whose game has at least one row of its record (a run in which nothing was played has
// nothing to export). An empty folder name gives none. The journals are read one at a time
// and only what the summary needs is kept of each.
std::vector<KeptGame> inFolder(const QString& folder, const QString& runningJournal);

// How the list names a game: when it stopped, its round and the leading group.
QString describe(const JournalSummary& summary);

} // namespace KeptGames
