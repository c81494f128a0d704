/*
 * Checks that a 32-bit millisecond stamp becomes a steady-clock time by taking the event's age off
 * a clock reading, across the counter's wrap too.
 */
#include "buzzers/SdlEventTime.h"
#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

struct Case {
    const char* name;
    std::uint32_t eventTicks;
    std::uint32_t nowTicks;
    milliseconds before; // how long before the steady clock's reading the event happened
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class SdlEventTimeTest : public testing::TestWithParam<Case> {};

TEST_P(SdlEventTimeTest, AnEventLiesItsAgeBeforeTheReading)
{
    const Case& c = GetParam();
    // A fixed reading instead of the real clock keeps the result repeatable.
    const steady_clock::time_point now = steady_clock::time_point(hours(1000));
    EXPECT_EQ(now - SdlEventTime::toSteady(c.eventTicks, c.nowTicks, now), c.before);
}

// Across the wrap, 0x10 - 0xFFFFFFF0 is 0x20 in 32 bits. A stamp of 5003 read at 5000 would be -3
// old and counts as 0, so no event lies in the future.
INSTANTIATE_TEST_SUITE_P(
    Cases, SdlEventTimeTest,
    testing::Values(Case{"same tick", 5000, 5000, milliseconds(0)},
                    Case{"a few milliseconds", 5000, 5007, milliseconds(7)},
                    Case{"at start", 0, 1, milliseconds(1)},
                    Case{"across the 32-bit wrap", 0xFFFFFFF0u, 0x10u, milliseconds(0x20)},
                    Case{"just before the wrap", 0xFFFFFFFFu, 0u, milliseconds(1)},
                    Case{"stamped after the reading", 5003, 5000, milliseconds(0)},
                    Case{"stamped after the reading across the wrap", 0x2u, 0xFFFFFFFEu,
                         milliseconds(0)}),
    CaseName<Case>);

} // namespace
