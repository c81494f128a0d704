/*
 * Seeds the generator with the low 32 bits of the clock's microsecond count.
 */
#include "platform/Random.h"

#include <chrono>

void Random::seedFromClock()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    seed(static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
}
