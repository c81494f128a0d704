#pragma once

#include "platform/MersenneTwister.h"

#include <cstdint>
#include <random>

// The game's one pseudo-random generator. The main window seeds it once from the clock
// when it is created; tests seed it with a fixed value to get repeatable draws.
class Random {
public:
    void seed(std::uint32_t value)
    {
        m_seed = value;
        m_engine.seed(value);
    }
    void seedFromClock();
    // Equal generators draw the same numbers from here on.
    bool operator==(const Random&) const = default;

    // Where the generator stands: its seed and how many numbers it has drawn since. A game
    // resumed after a crash goes on from here with the same numbers.
    struct Position {
        std::uint32_t seed = MersenneTwister::DefaultSeed;
        std::uint64_t drawn = 0;
        bool operator==(const Position&) const = default;
    };
    Position position() const { return {m_seed, m_engine.drawn()}; }
    // Moving to a position runs the generator's twists up to it (a second for about 2^30
    // numbers), so the game never lets its generator stand further than RenewAfter plus
    // one operation's draws (a few million): renew() seeds it afresh from its own next
    // number once it has drawn more. A position beyond MaxDrawn is damage.
    static constexpr std::uint64_t RenewAfter = std::uint64_t{1} << 28;
    static constexpr std::uint64_t MaxDrawn = std::uint64_t{1} << 29;
    void renewWhenFar()
    {
        if (m_engine.drawn() > RenewAfter)
            seed(m_engine());
    }
    void moveTo(const Position& position)
    {
        m_seed = position.seed;
        m_engine.seekTo(position.seed, position.drawn);
    }

    // A uniform integer from 0 to range - 1; 0 when range is 0 or less. Inline: a reset
    // draws over a hundred thousand numbers for its interference squares.
    int below(int range)
    {
        if (range <= 0)
            return 0;
        std::uniform_int_distribution<int> distribution(0, range - 1);
        return distribution(m_engine);
    }
    // A uniform integer from low to high, both included.
    int between(int low, int high) { return low + below(high - low + 1); }

private:
    MersenneTwister m_engine; // the numbers of std::mt19937
    std::uint32_t m_seed = MersenneTwister::DefaultSeed;
};
