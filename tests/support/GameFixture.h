#pragma once

#include "PlainPicture.h"
#include "SeededGame.h"

#include <gtest/gtest.h>

// A game on a scripted platform with a seeded generator.
class GameFixture : public testing::Test, protected SeededGame {
protected:
    GameFixture() : SeededGame(12345) {}

    // A plain picture of the given size in one colour, as if loaded.
    void givePicture(int width, int height, QColor colour = QColor(200, 150, 100))
    {
        givePlainPicture(game, width, height, colour);
    }

    int openSectors() const
    {
        int open = 0;
        for (int k = CoverTile::FirstSector; k <= CoverTile::LastSector; ++k)
            open += game.revealState().Covered[k] == 0 ? 1 : 0;
        return open;
    }
};
