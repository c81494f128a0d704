#pragma once

#include <chrono>
#include <cstdint>

// SDL stamps each event with SDL_GetTicks() as it queues it: milliseconds since SDL started,
// from its own monotonic clock, in 32 bits that wrap after some 49 days. The game orders
// inputs on std::chrono::steady_clock. The two clocks tick at the same rate but start at
// different moments, so an event's time is taken as its age on SDL's clock (the ticks read
// now minus the event's, in wrapping 32-bit arithmetic, so the wrap does no harm) before the
// steady clock read at the same moment. An event stamped after that reading (queued by
// another thread in between) has no age.
namespace SdlEventTime {

inline std::chrono::steady_clock::time_point toSteady(std::uint32_t eventTicks,
                                                      std::uint32_t nowTicks,
                                                      std::chrono::steady_clock::time_point now)
{
    const auto age = static_cast<std::int32_t>(nowTicks - eventTicks);
    return now - std::chrono::milliseconds(age > 0 ? age : 0);
}

} // namespace SdlEventTime
