#pragma once

#include <array>
#include <cstdint>

// The 32-bit Mersenne Twister, giving exactly the numbers of std::mt19937 for the same
// seed. The standard library's keeps each 32-bit word in 64 bits and twists the state one
// word at a time; this one keeps 32-bit words so that the twist runs four words a step,
// which matters when a reset draws over a hundred thousand numbers.
class MersenneTwister {
public:
    using result_type = std::uint32_t;
    static constexpr result_type DefaultSeed = 5489u;

    MersenneTwister() { seed(DefaultSeed); }
    void seed(result_type value);

    // How many numbers have been drawn since the last seed. Counted by twists, so that the
    // draw itself stays as it was.
    std::uint64_t drawn() const { return m_twists * N + static_cast<std::uint64_t>(m_next) - N; }
    // Seeds and then moves on as if that many numbers had been drawn; only the twists run,
    // so an evening's hundreds of millions of draws take a fraction of a second.
    void seekTo(result_type seedValue, std::uint64_t drawnCount);
    // Equal generators give the same numbers from here on.
    bool operator==(const MersenneTwister&) const = default;

    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return 0xFFFFFFFFu; }

    result_type operator()()
    {
        if (m_next == N)
            twist();
        result_type y = m_state[m_next++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9D2C5680u;
        y ^= (y << 15) & 0xEFC60000u;
        y ^= y >> 18;
        return y;
    }

private:
    static constexpr int N = 624;
    static constexpr int M = 397;

    void twist();

    std::array<result_type, N> m_state{};
    int m_next = N;
    std::uint64_t m_twists = 0; // since the last seed
};
