#pragma once

#include "buzzers/BuzzState.h"
#include "game/RevealState.h"
#include "game/TipState.h"
#include "journal/JournalLine.h"
#include "pictures/ShownList.h"
#include "pictures/TileCheckBoxes.h"
#include "platform/Random.h"
#include "scoring/GameRecord.h"
#include "scoring/Scoreboard.h"
#include "settings/GameSettings.h"

#include <QColor>
#include <QDateTime>

// Where the last composition of the scene began: the generator's position, the cut-out
// boxes and the fill colour (the covers take the colour of the last square before) then,
// and whether it set the boxes. Composed again from there over the same state, the scene
// shows the same squares.
struct CompositionStart {
    Random::Position random;
    bool sync = false;
    TileCheckBoxes::Ticks ticks{};
    QColor fill = Qt::black;
    bool operator==(const CompositionStart&) const = default;
};

// The parts of the game's state that a journal keeps, as fields of text (JournalLine):
// everything a resumed game needs to go on exactly where it stopped. The picture itself is
// not kept, only its path; the scene is composed again from it.
struct JournalState {
    GameSettings& settings;
    RevealState& reveal;
    TipState& tips;
    Scoreboard& scoreboard;
    GameRecord& record;
    ShownList& shown;
    TileCheckBoxes& tiles;
    Random& random;
    CompositionStart& composition;
    QString& picturePath; // the picture on screen, empty for none
    QColor& fill;         // the scene's fill colour, left by the last composition
    bool& black;          // the scene painted black by a new game
    BuzzState& buzzes;

    // The state as fields, stamped with the time.
    JournalLine::Fields fields(const QDateTime& time) const;
    // Fields into the state; a field that is missing or cannot be read leaves its part as
    // it is, so a journal of an earlier version, or a damaged one, still gives a game.
    void restore(const JournalLine::Fields& fields) const;
};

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
};
JournalSummary summarize(const JournalLine::Fields& fields);
