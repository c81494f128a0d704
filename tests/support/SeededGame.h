#pragma once

#include "FakePlatform.h"
#include "game/Game.h"
#include "platform/Random.h"

#include <cstdint>

// A game of its own on a scripted platform, its generator seeded: the runs a journal test
// plays, kills and resumes side by side.
struct SeededGame {
    explicit SeededGame(std::uint32_t seed) { random.seed(seed); }
    FakePlatform platform;
    Random random;
    Game game{platform, random};
};
