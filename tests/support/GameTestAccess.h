#pragma once

#include "game/Game.h"

// The game's parts as tests arrange and inspect them directly: the game itself offers only
// its operations and a const view of its state.
class GameTestAccess {
public:
    struct Parts {
        GameSettings& settings;
        RevealState& revealState;
        TipState& tips;
        Scoreboard& scoreboard;
        GameRecord& record;
        ShownList& shownList;
        PictureStore& picture;
        MainWindowMetrics& window;
        TileCheckBoxes& tiles;
        Scene& scene;
        CaptionPainter& captions;
        Reveal& reveal;
        PictureLoader& loader;
        PictureNavigator& navigator;
        PressTimer& pressTimer;
        Random& random;
        BuzzState& buzzes;
    };
    static Parts parts(Game& game)
    {
        return {game.m_settings, game.m_revealState, game.m_tips,       game.m_scoreboard,
                game.m_record,   game.m_shownList,   game.m_picture,    game.m_window,
                game.m_tiles,    game.m_scene,       game.m_captions,   game.m_reveal,
                game.m_loader,   game.m_navigator,   game.m_pressTimer, game.m_random,
                game.m_buzzes};
    }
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

inline GameTestAccess::Parts parts(Game& game)
{
    return GameTestAccess::parts(game);
}
