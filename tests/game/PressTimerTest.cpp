/*
 * Checks how a press is classed as short or long from the clock's milliseconds since midnight at
 * press and release. The fake clock is set by hand before StartPress and EndPress, so nothing
 * waits and the limit is met to the millisecond.
 */
#include "game/PressTimer.h"
#include "FakePlatform.h"

#include <gtest/gtest.h>

namespace {

struct PressCase {
    const char* name;
    int pressMs;
    int releaseMs;
    PressTimer::Click expected;
};

void PrintTo(const PressCase& c, std::ostream* out)
{
    *out << c.name;
}

class PressTimerTest : public testing::TestWithParam<PressCase> {};

TEST_P(PressTimerTest, ShortOrLong)
{
    FakePlatform platform;
    PressTimer timer(platform);
    platform.nowMs = GetParam().pressMs;
    timer.StartPress();
    platform.nowMs = GetParam().releaseMs;
    EXPECT_EQ(timer.EndPress(), GetParam().expected);
}

constexpr int Noon = 12 * 3600 * 1000;
constexpr int Day = PressTimer::MsPerDay;

// A press of 864 ms is still short, one of 865 ms long. Across midnight the difference is 3000 -
// (Day - 500), which is below zero and so counts as short.
INSTANTIATE_TEST_SUITE_P(
    Durations, PressTimerTest,
    testing::Values(PressCase{"Instant", Noon, Noon, PressTimer::Click::Short},
                    PressCase{"AtTheLimit", Noon, Noon + 864, PressTimer::Click::Short},
                    PressCase{"JustOverTheLimit", Noon, Noon + 865, PressTimer::Click::Long},
                    PressCase{"Held2s", Noon, Noon + 2000, PressTimer::Click::Long},
                    PressCase{"LimitAtMidnightStart", 0, 864, PressTimer::Click::Short},
                    PressCase{"AcrossMidnightIsNegative", Day - 500, 3000,
                              PressTimer::Click::Short}),
    [](const testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });

TEST(PressTimer, ReleaseWithoutAnyPressComparesWithMidnight)
{
    FakePlatform platform;
    PressTimer timer(platform);
    // With no press the start counts as 0: noon is 43,200,000 ms later, 500 is within the limit.
    platform.nowMs = Noon;
    EXPECT_EQ(timer.EndPress(), PressTimer::Click::Long);
    platform.nowMs = 500;
    EXPECT_EQ(timer.EndPress(), PressTimer::Click::Short);
}

TEST(PressTimer, ReleaseComparesWithTheLastPressHoweverOld)
{
    FakePlatform platform;
    PressTimer timer(platform);
    platform.nowMs = 1000;
    timer.StartPress();
    EXPECT_DOUBLE_EQ(timer.PressTime(), 1000.0 / Day);
    platform.nowMs = 1500;
    EXPECT_EQ(timer.EndPress(), PressTimer::Click::Short);
    // EndPress leaves the press time standing, so this release measures 5000 - 1000 = 4000 ms.
    platform.nowMs = 5000;
    EXPECT_EQ(timer.EndPress(), PressTimer::Click::Long);
}

} // namespace
