/*
 * Checks how a button press is turned into a group. A device named for one group buzzes with any
 * button, a device named for several only with the assigned ones, and a device not named takes a
 * free group by its place. A table of presses runs against one example assignment; the last two
 * tests cover an empty assignment and a button that moves to another group.
 */
#include "buzzers/BuzzerAssignment.h"
#include "CaseName.h"

#include <gtest/gtest.h>

namespace {

const BuzzerDevice PadOne{QStringLiteral("03000000de2800000112000001000000"), QStringLiteral("Pad"),
                          0};
// Differs from the first pad in the copy number alone.
const BuzzerDevice PadTwo{PadOne.guid, PadOne.name, 1};
const BuzzerDevice Handsets{QStringLiteral("030000004c0500000200000000010000"),
                            QStringLiteral("Buzz"), 0};
const BuzzerDevice Stranger{QStringLiteral("0300000000000000ffff000000000000"),
                            QStringLiteral("Other"), 0};

// Pad one buzzes for B, pad two (an identical pad) for D, the handset set's buttons 0 and 5
// for A and C.
BuzzerAssignment example()
{
    BuzzerAssignment assignment;
    assignment.assign(1, {PadOne, 3});
    assignment.assign(3, {PadTwo, 0});
    assignment.assign(0, {Handsets, 0});
    assignment.assign(2, {Handsets, 5});
    return assignment;
}

// The place counts unassigned devices from 0; presses of devices the assignment names pass -1, as
// their group does not depend on it.
struct Case {
    const char* name;
    BuzzerButton press;
    int place;
    int group;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}

class BuzzerAssignmentGroupTest : public testing::TestWithParam<Case> {};

TEST_P(BuzzerAssignmentGroupTest, APressBuzzesForItsGroup)
{
    EXPECT_EQ(example().groupOf(GetParam().press, GetParam().place), GetParam().group);
}

// Groups 4 to 9 are free, so place 2 gives 4 + 2 = 6, place 5 gives 9, and place 6 finds none
// left.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuzzerAssignmentGroupTest,
    testing::Values(
        Case{"the assigned button", {PadOne, 3}, -1, 1},
        Case{"any button of a pad of one group", {PadOne, 7}, -1, 1},
        Case{"the identical pad is told apart", {PadTwo, 3}, -1, 3},
        Case{"each handset's own button", {Handsets, 5}, -1, 2},
        Case{"another button of a set of handsets", {Handsets, 1}, -1, BuzzerAssignment::NoGroup},
        // The assignment names A to D: the unassigned devices take E, F, ... in turn.
        Case{"the first unassigned device", {Stranger, 9}, 0, 4},
        Case{"the third unassigned device", {Stranger, 9}, 2, 6},
        Case{"the last free group", {Stranger, 0}, 5, 9},
        Case{"more unassigned devices than free groups",
             {Stranger, 0},
             6,
             BuzzerAssignment::NoGroup}),
    CaseName<Case>);

TEST(BuzzerAssignment, WithoutAssignmentDevicesBuzzInConnectionOrder)
{
    const BuzzerAssignment none;
    EXPECT_TRUE(none.empty());
    for (int place = 0; place < Groups::Count; ++place)
        EXPECT_EQ(none.groupOf({Stranger, 0}, place), place);
    // The first place past the last group gets nothing rather than wrapping round to group 0.
    EXPECT_EQ(none.groupOf({Stranger, 0}, Groups::Count), BuzzerAssignment::NoGroup);
}

TEST(BuzzerAssignment, AButtonBelongsToOneGroupOnly)
{
    BuzzerAssignment assignment = example();
    // Button 3 belonged to group 1 and must leave it.
    assignment.assign(5, {PadOne, 3});
    EXPECT_FALSE(assignment.button(1).has_value());
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(assignment.button(5), (BuzzerButton{PadOne, 3}));
    EXPECT_EQ(assignment.groupOf({PadOne, 3}, -1), 5);
    EXPECT_TRUE(assignment.names(PadOne));
    EXPECT_FALSE(assignment.names(Stranger));
}

} // namespace
