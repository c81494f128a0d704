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
};
