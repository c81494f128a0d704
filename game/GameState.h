#pragma once

#include "buzzers/BuzzState.h"
#include "game/CompositionStart.h"
#include "game/RevealState.h"
#include "game/SceneFill.h"
#include "game/TipState.h"
#include "game/WindowPlace.h"
#include "pictures/PictureStore.h"
#include "pictures/ShownList.h"
#include "pictures/TileCheckBoxes.h"
#include "scoring/GameRecord.h"
#include "scoring/Scoreboard.h"
#include "settings/GameSettings.h"

#include <QString>

// Everything the game owns for the run, in one record: the game holds one, the rule
// classes are handed the parts they work on, the journal keeps its fields and tests
// arrange and compare it. A new part of the game's state is added here and nowhere else
// (a journaled one also gets a row in the journal's field table).
//
// Not copied: the scoreboard reads the settings of its own record, and the rule classes
// hold references into it.
struct GameState {
    GameState() = default;
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    GameSettings settings;
    RevealState revealState;
    TipState tips;
    Scoreboard scoreboard{settings};
    GameRecord record;
    ShownList shownList;
    PictureStore picture;
    MainWindowMetrics window;
    TileCheckBoxes tiles;
    // The buzzes of the picture on screen.
    BuzzState buzzes;
    // Where the last composition began, so the same squares can be composed again.
    CompositionStart compositionStart;
    // The scene's fill colour and black, as the last composition or a new game left them.
    SceneFill sceneFill;
    // The picture on screen, loaded again when a game is resumed; empty for none.
    QString picturePath;
    // The room's screen shows black instead of the game ("."). Not journaled: a resumed
    // game shows its picture.
    bool blackScreen = false;
    // The main window's screen and full screen.
    WindowPlace windowPlace;

    bool operator==(const GameState&) const = default;
};
