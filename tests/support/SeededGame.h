#pragma once

#include "FakePlatform.h"
#include "game/Game.h"
#include "platform/Random.h"

#include <cstdint>

// A game of its own on a scripted platform, its generator seeded: a test's game, or the runs
// a journal test plays, kills and resumes side by side. Without a seed the generator starts
// as an unseeded one does.
struct SeededGame {
    explicit SeededGame(std::uint32_t seed = MersenneTwister::DefaultSeed) { random.seed(seed); }
    FakePlatform platform;
    Random random;
    Game game{platform, random};
};
