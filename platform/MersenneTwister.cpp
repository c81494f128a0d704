/*
 * Fills the state from a seed and renews it a whole block at a time, while m_next and m_twists
 * together record the numbers drawn.
 */
#include "platform/MersenneTwister.h"

#include <cstddef>

namespace {

constexpr std::uint32_t Upper = 0x80000000u;
constexpr std::uint32_t Lower = 0x7FFFFFFFu;
constexpr std::uint32_t Matrix = 0x9908B0DFu;

// Written without a branch so that the compiler runs the loops below four words a step.
std::uint32_t twisted(std::uint32_t word, std::uint32_t next, std::uint32_t far)
{
    const std::uint32_t y = (word & Upper) | (next & Lower);
    // An odd y gives a mask of all ones, an even one zero.
    return far ^ (y >> 1) ^ ((0u - (y & 1u)) & Matrix);
}

} // namespace

void MersenneTwister::seed(result_type value)
{
    m_state[0] = value;
    for (int i = 1; i < N; ++i) {
        const result_type previous = m_state[static_cast<std::size_t>(i - 1)];
        m_state[static_cast<std::size_t>(i)] =
            1812433253u * (previous ^ (previous >> 30)) + static_cast<result_type>(i);
    }
    m_next = N;
    m_twists = 0;
}

void MersenneTwister::seekTo(result_type seedValue, std::uint64_t drawnCount)
{
    seed(seedValue);
    // Zero must leave here, as drawnCount - 1 would wrap.
    if (drawnCount == 0)
        return;
    // 624 draws take one twist and leave m_next at 624; 625 take two and leave it at 1.
    const std::uint64_t twists = (drawnCount - 1) / N + 1;
    for (std::uint64_t t = 0; t < twists; ++t)
        twist();
    m_next = static_cast<int>(drawnCount - (twists - 1) * N);
}

void MersenneTwister::twist()
{
    result_type* const s = m_state.data();
    int i = 0;
    for (; i < N - M; ++i)
        s[i] = twisted(s[i], s[i + 1], s[i + M]);
    // From here on the far word is one already renewed in this pass, so the order matters.
    for (; i < N - 1; ++i)
        s[i] = twisted(s[i], s[i + 1], s[i + M - N]);
    s[N - 1] = twisted(s[N - 1], s[0], s[M - 1]);
    m_next = 0;
    ++m_twists;
}
