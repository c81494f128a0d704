#include "platform/MersenneTwister.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Several twists of the state for each seed: the game's draws, and so every seeded test
// and the scenes they compare, stay those of std::mt19937.
TEST(MersenneTwister, GivesTheNumbersOfTheStandardEngine)
{
    for (const std::uint32_t seed : {0u, 1u, 2024u, 5489u, 0xFFFFFFFFu}) {
        MersenneTwister ours;
        ours.seed(seed);
        std::mt19937 standard(seed);
        for (int i = 0; i < 3000; ++i)
            ASSERT_EQ(ours(), standard()) << "seed " << seed << ", number " << i;
    }
    MersenneTwister unseeded;
    std::mt19937 standardUnseeded;
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(unseeded(), standardUnseeded()) << "number " << i;
}

TEST(MersenneTwister, DrawsInARangeAsTheStandardDistributionDoes)
{
    Random random;
    random.seed(77);
    std::mt19937 standard(77);
    for (const int range : {1, 2, 16, 256, 1583, 3166, 6000, 1 << 30}) {
        for (int i = 0; i < 500; ++i) {
            std::uniform_int_distribution<int> distribution(0, range - 1);
            ASSERT_EQ(random.below(range), distribution(standard)) << "range " << range;
        }
    }
}

} // namespace
