#pragma once

#include "platform/MersenneTwister.h"

#include <cstdint>
#include <random>

// The game's one pseudo-random generator. The main window seeds it once from the clock
// when it is created; tests seed it with a fixed value to get repeatable draws.
class Random {
public:
    void seed(std::uint32_t value) { m_engine.seed(value); }
    void seedFromClock();
    // Equal generators draw the same numbers from here on.
    bool operator==(const Random&) const = default;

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
};
