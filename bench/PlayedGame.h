#pragma once

#include "GameTestAccess.h"
#include "SilentPlatform.h"
#include "game/Game.h"

#include <benchmark/benchmark.h>

// A game as the quiz master plays it, for the load benchmarks: its main window is the given
// size (outer width, client width and height alike, as a full-screen window's are), so a
// picture is fitted to that whole area, or shown at its own size.
struct PlayedGame {
    enum class Size { Fitted, Original };

    SilentPlatform platform;
    Random random;
    Game game{platform, random};

    PlayedGame(int windowWidth, int windowHeight, Size size = Size::Fitted)
    {
        random.seed(1);
        parts(game).settings.PictureSize = size == Size::Fitted ? 0 : 1;
        parts(game).window.OuterWidth = windowWidth;
        parts(game).window.ClientWidth = windowWidth;
        parts(game).window.ClientHeight = windowHeight;
    }

    // Everything open, as after a full view: the next load covers a picture shown whole.
    void showInFull()
    {
        parts(game).revealState.setAll(0);
        GameTestAccess::ComposeScene(game, false);
    }

    // The load as the next-picture step makes it; the caller times it.
    void load(const QString& path)
    {
        game.BildLadenNachGbmp(path);
        benchmark::DoNotOptimize(parts(game).picture.PictureBitmap.constBits());
    }
};
