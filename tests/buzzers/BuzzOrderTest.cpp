#include "buzzers/BuzzOrder.h"

#include <gtest/gtest.h>

namespace {

using Clock = BuzzState::Clock;

Clock::time_point at(int ms)
{
    return Clock::time_point(std::chrono::milliseconds(5000 + ms));
}

// Each entry's delay counts from the first buzz, not from the buzz before it; a group
// locked out carries its mark.
TEST(BuzzOrder, DelaysCountFromTheFirstBuzz)
{
    BuzzState state;
    state.order = {{2, at(0), 16}, {5, at(30), 16}, {1, at(100), 15}};
    state.lockedOut[2] = true;
    const QString nbsp = QStringLiteral("\u00A0");
    EXPECT_EQ(BuzzOrder::Entries(state),
              (QStringList{QStringLiteral("1.") + nbsp + "B" + nbsp + "erster" + nbsp + "falsch",
                           QStringLiteral("2.") + nbsp + "E" + nbsp + "+30" + nbsp + "ms",
                           QStringLiteral("3.") + nbsp + "A" + nbsp + "+100" + nbsp + "ms"}));
}

} // namespace
