/*
 * Lets the user pick a game from an earlier journal and exports its scores without touching the
 * running game. The choice is an index into the list of kept games; the chosen journal is restored
 * into local objects, and the ordinary score export then works on those. When the journal gives no
 * valid stop time, today's date is passed on instead.
 */
#include "journal/KeptScoreExport.h"

#include "journal/KeptGame.h"
#include "platform/Platform.h"
#include "scoring/ScoreExport.h"

const QString KeptScoreExport::Caption = QStringLiteral("Punkte eines früheren Spiels exportieren");
const QString KeptScoreExport::Prompt =
    QStringLiteral("Von welchem Spiel sollen die Punkte exportiert werden?");
const QString KeptScoreExport::NoKeptGames =
    QStringLiteral("Es ist kein früheres Spiel aufbewahrt, dessen Punkte exportiert werden "
                   "könnten.\rDie Punkte des laufenden Spiels exportiert \"Punkte "
                   "exportieren…\".");

void KeptScoreExport::ExportKeptScores(const QString& journalFolder, const QString& runningJournal)
{
    const std::vector<KeptGame> games = KeptGames::inFolder(journalFolder, runningJournal);
    if (games.empty()) {
        m_platform.showMessage(NoKeptGames);
        return;
    }
    QStringList entries;
    // One entry per game in the same order, since the chosen index is used on games directly.
    for (const KeptGame& game : games)
        entries << KeptGames::describe(game.summary);
    const std::optional<int> chosen = m_platform.chooseFromList(Caption, Prompt, entries);
    // No choice ends the export silently, and so does an index outside the list.
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(games.size()))
        return;
    const KeptGame& game = games[static_cast<std::size_t>(*chosen)];
    // The kept game is read into a state of its own by the resume's own rules.
    GameState state;
    // The restore takes a generator along with the state; a separate one leaves the running game's
    // draws as they are.
    Random random;
    JournalState{state, random}.restore(game.fields());
    // The file is proposed under the day the game was played.
    ScoreExport(m_platform, state.record, state.scoreboard, state.settings)
        .ExportScores(game.summary.stopped.isValid() ? game.summary.stopped.date()
                                                     : m_platform.today());
}
