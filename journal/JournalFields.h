#pragma once

#include "game/GameState.h"
#include "journal/JournalField.h"
#include "journal/JournalLine.h"
#include "platform/Random.h"

#include <QDateTime>

#include <vector>

// The parts of the game's state that a journal keeps, as fields of text (JournalLine):
// everything a resumed game needs to go on exactly where it stopped. The picture itself is
// not kept, only its path; the scene is composed again from it.
struct JournalState {
    GameState& state;
    Random& random;

    // The state as fields, stamped with the time.
    JournalLine::Fields fields(const QDateTime& time) const;
    // Fields into the state; a field that is missing or cannot be read leaves its part as
    // it is, so a journal of an earlier version, or a damaged one, still gives a game.
    void restore(const JournalLine::Fields& fields) const;
};

namespace JournalFields {

// Every field the journal keeps, one row each, in the order they are written and read.
const std::vector<JournalField>& table();

} // namespace JournalFields

// The time field's name: it alone makes no record.
inline const QString JournalTimeKey = QStringLiteral("time");

// What the resume question names, read from the fields.
struct JournalSummary {
    QDateTime stopped;
    int round = 0;
    int leadingGroup = 0; // 1..10, 0 when no group has points
    int leadingScore = 0;
    // The game's record has a row: a picture was loaded, or a score corrected, or a new
    // game begun.
    bool played = false;

    // The fields summarize() reads: a summary needs no others.
    static bool readsKey(const QString& key);
};
JournalSummary summarize(const JournalLine::Fields& fields);

// Where the main window of the game the fields hold stood.
WindowPlace windowPlaceIn(const JournalLine::Fields& fields);
