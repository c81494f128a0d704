#pragma once

#include <chrono>
#include <cstdint>

// Where an input event's own time stamp lies on the steady clock.
//
// On Linux the window system (the X server, a Wayland compositor) stamps every input event
// with the milliseconds of CLOCK_MONOTONIC, cut to 32 bits, and the C++ library's steady
// clock is that same clock. So a stamp is the low 32 bits of the steady clock's milliseconds
// at the event, and its distance to now, taken modulo 2^32, is the event's age. A stamp that
// would be older than MaxAge, or lie in the future, comes from another clock (another
// platform, an event made up by a program): the event then counts as happening now.
namespace EventTime {

inline constexpr std::chrono::milliseconds MaxAge{10000};

inline std::chrono::steady_clock::time_point
onSteadyClock(unsigned long timestamp, std::chrono::steady_clock::time_point now)
{
    using std::chrono::milliseconds;
    const milliseconds nowMs = std::chrono::duration_cast<milliseconds>(now.time_since_epoch());
    const std::uint32_t age =
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(nowMs.count())) -
        static_cast<std::uint32_t>(timestamp);
    if (age > static_cast<std::uint64_t>(MaxAge.count()))
        return now;
    return std::chrono::steady_clock::time_point(nowMs - milliseconds(age));
}

} // namespace EventTime
