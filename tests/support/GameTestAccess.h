#pragma once

#include "game/Game.h"

// The game's parts as tests arrange and inspect them directly: the game itself offers only
// its operations and a const view of its state.
class GameTestAccess {
public:
    // The game's state, every part of it writable.
    static GameState& parts(Game& game) { return game.m_state; }
    // The game's generator and the rule classes that work on its state.
    static Random& random(Game& game) { return game.m_random; }
    static Scene& scene(Game& game) { return game.m_scene; }
    static CaptionPainter& captions(Game& game) { return game.m_captions; }
    static Reveal& reveal(Game& game) { return game.m_reveal; }
    static PictureLoader& loader(Game& game) { return game.m_loader; }
    static PictureNavigator& navigator(Game& game) { return game.m_navigator; }
    static PressTimer& pressTimer(Game& game) { return game.m_pressTimer; }
    // Each as an operation of its own would run it: the listeners are told when it ends.
    static void ComposeScene(Game& game, bool sync)
    {
        Game::Operation operation(game);
        game.ComposeScene(sync);
    }
    static void ResetReveal(Game& game)
    {
        Game::Operation operation(game);
        game.ResetReveal();
    }
    static void notifyChanged(Game& game) { game.notifyChanged(); }
    // The game prepares no next picture ahead: every load decodes its file, as the one to
    // compare a game that prepares with.
    static void stopPreparingAhead(Game& game) { game.m_preparesAhead = false; }
    static NextPicturePreparer& preparer(Game& game) { return game.m_preparer; }
};

inline GameState& parts(Game& game)
{
    return GameTestAccess::parts(game);
}
