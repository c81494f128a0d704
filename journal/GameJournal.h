#pragma once

#include "game/GameState.h"
#include "journal/Journal.h"
#include "journal/JournalLine.h"
#include "platform/Platform.h"
#include "platform/Random.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The journal of one run of the game, for its whole life: at start the game of an earlier
// run is offered for resuming when that run did not end cleanly (its journal has no end
// record) and is then marked as taken care of; from then on every change of the state is
// recorded; the clean end writes the end record. The game only calls it.
class GameJournal {
public:
    GameJournal(Platform& platform, GameState& state, Random& random)
        : m_platform(platform), m_state(state), m_random(random)
    {
    }

    // Offers the game of an earlier run in the folder that did not end cleanly for
    // resuming; true on "Ja" (offered() then holds it until start()).
    bool offer(const QString& folder);
    const std::optional<JournalLine::Fields>& offered() const { return m_offered; }
    // Offers the game as offer() does unless that has been done for the folder, calls resume
    // with its fields on "Ja", then journals this run into a new journal there, beginning
    // with the whole state, and keeps only the newest journals. True when the old game was
    // resumed.
    using Resume = std::function<void(const JournalLine::Fields&)>;
    bool start(const QString& folder, const Resume& resume);
    // Journals this run into that file from now on, beginning with the whole state.
    void begin(const QString& path);

    enum class Recorded { Fine, FailedNow };
    // The state as it is now, when there is a journal; FailedNow for the first failure,
    // which the caller has told once the windows show the change (tellFailure()).
    Recorded record();
    void tellFailure();
    // The state as it is now, its first failure told at once: for a change no window shows.
    void recordNow();
    // The clean end: the state, then the end record; nothing more is journaled.
    void finish();

    // The journal of this run; null before start() and after finish().
    const Journal* journal() const { return m_journal.get(); }
    // The folder of the journals; empty before start().
    const QString& folder() const { return m_folder; }

private:
    // The platform's date and time of day.
    QDateTime now() const;
    // Asks whether to go on with the game of a run that did not end cleanly.
    bool askToResume(const JournalLine::Fields& fields);
    // Cuts off a damaged tail (the whole journal is kept aside as a damaged copy) and
    // appends the end record: the old game is not offered again.
    static void markTakenCareOf(const QString& path, qsizetype goodBytes, int records);

    Platform& m_platform;
    GameState& m_state;
    Random& m_random;
    std::unique_ptr<Journal> m_journal;
    QString m_folder;
    bool m_offerMade = false;
    std::optional<JournalLine::Fields> m_offered;
};
