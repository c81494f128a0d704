#include "buzzers/BuzzerKeys.h"

#include "game/Game.h"

#include <QKeyEvent>

namespace BuzzerKeys {

bool Run(Game& game, const KeyTable::Hit& hit, const QKeyEvent& event)
{
    switch (hit.operation) {
    case KeyTable::Operation::Buzz:
        // The game ignores a group's second buzz anyway; the repeats tell nobody.
        if (!event.isAutoRepeat())
            game.buzz(hit.group, game.platform().eventTime(event.timestamp()));
        return true;
    case KeyTable::Operation::JudgeWrong:
        game.judgeWrong();
        return true;
    case KeyTable::Operation::Award:
        // A letter awards exactly as its group button does, and only while that shows.
        if (game.scoreboard().ButtonVisible[hit.group])
            game.award(hit.group);
        return true;
    default:
        return false;
    }
}

} // namespace BuzzerKeys
