#pragma once

#include "game/KeyTable.h"

class Game;
class QKeyEvent;

// The buzzer keys run the same operation in every window that takes them: a digit buzzes
// for its group at the key event's own time (once however long it is held), Backspace
// judges the turn wrong, and a letter awards its group while the group's button shows.
namespace BuzzerKeys {

// Runs the hit when it is one of these keys; true when it was.
bool Run(Game& game, const KeyTable::Hit& hit, const QKeyEvent& event);

} // namespace BuzzerKeys
