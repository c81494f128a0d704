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

// A resumed game moves a fresh generator to the seed and count it had: the count must be
// exact at and around the twist boundaries, or every later square would differ.
TEST(MersenneTwister, SeekingToACountGoesOnWithTheSameNumbers)
{
    for (const std::uint64_t count :
         {0ull, 1ull, 623ull, 624ull, 625ull, 1247ull, 1248ull, 1249ull, 100000ull}) {
        MersenneTwister drawn;
        drawn.seed(2024u);
        for (std::uint64_t i = 0; i < count; ++i)
            drawn();
        ASSERT_EQ(drawn.drawn(), count);
        MersenneTwister sought;
        sought();
        sought.seekTo(2024u, count);
        ASSERT_EQ(sought.drawn(), count);
        for (int i = 0; i < 1300; ++i)
            ASSERT_EQ(sought(), drawn()) << "count " << count << ", number " << i;
    }
}

TEST(MersenneTwister, APositionCarriesTheSeedAcrossGenerators)
{
    Random first;
    first.seed(31337);
    for (int i = 0; i < 5000; ++i)
        first.below(1000 + i);
    Random second;
    second.seed(1);
    second.moveTo(first.position());
    EXPECT_EQ(second.position(), first.position());
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(second.below(1 << 30), first.below(1 << 30)) << "number " << i;
}

} // namespace
