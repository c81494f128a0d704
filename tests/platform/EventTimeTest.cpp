#include "platform/EventTime.h"

#include <gtest/gtest.h>

namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

steady_clock::time_point ms(long long count)
{
    return steady_clock::time_point(milliseconds(count));
}

// The window system's stamps are the low 32 bits of the steady clock's milliseconds; an
// event's time is found back from its age, also across the wrap of the 32 bits, and a stamp
// from another clock counts as now.
TEST(EventTimeTest, StampsBecomeTimesOnTheSteadyClock)
{
    const long long wrap = 1LL << 32;
    struct Case {
        const char* name;
        unsigned long stamp;
        steady_clock::time_point now;
        steady_clock::time_point expected;
    };
    const Case cases[] = {
        {"just now", 5000, ms(5003), ms(5000)},
        {"the same millisecond", 5000, ms(5000), ms(5000)},
        {"sub-millisecond part of now dropped", 5000, ms(5003) + std::chrono::microseconds(700),
         ms(5000)},
        {"after the 32 bits wrapped", 4294967290ul, ms(3 * wrap + 10), ms(3 * wrap - 6)},
        {"ten seconds old", 10000, ms(20000), ms(10000)},
        {"older than ten seconds: another clock", 10000, ms(20001), ms(20001)},
        {"from the future: another clock", 6000, ms(5000), ms(5000)},
        {"a stamp of 0 from a program", 0, ms(7 * wrap + 123456), ms(7 * wrap + 123456)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EventTime::onSteadyClock(c.stamp, c.now), c.expected);
    }
}

} // namespace
