/*
 * Drives a real game through reveal steps and checks the course of one picture: which pieces open,
 * what each press costs, which tips show. The tests set settings and reveal state directly through
 * parts(game), call ComposeScene or ResetReveal where boxes and scene must agree with that state,
 * then press with uncoverStep or fullView and read the result through the const accessors. Piece 0
 * is the oval and 1 to 16 are the sectors. The order of calls matters, because the circle order
 * looks at the ticked boxes while the random order looks at the covered flags.
 */
#include "GameFixture.h"
#include "LoadedPicture.h"

#include <set>

namespace {

// WithParamInterface is added beside GameFixture to bring in the parameter, which is the
// RevealMode: 0 for the random order, 1 for the circle.
class RevealTest : public GameFixture, public testing::WithParamInterface<int> {
protected:
    void loadPicture() { loadPlainPicture(game, folder, 64, 48); }

    ScratchFolder folder;
};

// One picture played with Space only: the counts are the same in both orders.
TEST_P(RevealTest, CourseOfOnePicture)
{
    parts(game).settings.RevealMode = GetParam();
    loadPicture();
    EXPECT_EQ(openSectors(), 1);
    EXPECT_EQ(game.revealState().Covered[CoverTile::Oval], 1);
    EXPECT_EQ(game.scoreboard().RemainingPoints, 16);

    // The load has opened one sector, so 15 steps open the other 15 and the oval stays shut
    // throughout. After step 15 one point is left.
    for (int step = 1; step <= 15; ++step) {
        game.uncoverStep();
        SCOPED_TRACE(step);
        EXPECT_EQ(openSectors(), 1 + step);
        EXPECT_EQ(game.revealState().Covered[CoverTile::Oval], 1);
        EXPECT_EQ(game.scoreboard().RemainingPoints, 16 - step);
        EXPECT_FALSE(game.revealState().FullView);
    }
    // The sixteenth step reaches the oval in both modes by different ways: the circle order finds
    // all sixteen sector boxes ticked and goes to piece 0, the random order runs out of tries and
    // opens everything. Either way the last point goes.
    game.uncoverStep();
    EXPECT_FALSE(game.revealState().anyCovered());
    EXPECT_EQ(game.scoreboard().RemainingPoints, 0);
    EXPECT_TRUE(game.revealState().FullView);

    // Nothing left covered: the next step costs a point and moves on (the folder decides
    // what comes next); the cover stays open.
    game.uncoverStep();
    EXPECT_EQ(game.scoreboard().RemainingPoints, -1);
    EXPECT_FALSE(game.revealState().FullView);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, RevealTest, testing::Values(0, 1),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == 0 ? std::string("Random") : std::string("Circle");
                         });

// Each of the sixteen sectors, the first and the last included, can be the one a new
// picture starts with; the oval never is.
TEST_F(GameFixture, ResetOpensExactlyOneRandomSectorAndSyncsTheBoxes)
{
    givePicture(40, 40);
    std::set<int> seen;
    // With even draws a given sector is missed in all 400 runs with a chance of (15/16)^400, about
    // 6 in a million million, so a sector absent from the set points to a wrong range.
    for (int run = 0; run < 400; ++run) {
        GameTestAccess::ResetReveal(game);
        const int open = parts(game).revealState.LastUncovered;
        seen.insert(open);
        for (int k = 0; k < CoverTile::Count; ++k) {
            EXPECT_EQ(game.revealState().Covered[k], k == open ? 0 : 1);
            EXPECT_EQ(game.tiles().isTicked(k), k == open);
        }
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
}

TEST_F(GameFixture, CircleOrderContinuesFromTheStartSectorAndWraps)
{
    parts(game).settings.RevealMode = 1;
    givePicture(32, 32);
    parts(game).revealState.setAll(1);
    parts(game).revealState.LastUncovered = 11;
    parts(game).revealState.Covered[11] = 0;
    // The flags were written behind the boxes' back. Composing with true ticks the boxes to match,
    // which the circle order needs, as it counts ticked boxes to decide whether the oval is due.
    GameTestAccess::ComposeScene(game, true);

    const int expected[] = {12, 13, 14, 15, 16, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0};
    for (int opened : expected) {
        game.uncoverStep();
        EXPECT_EQ(game.revealState().LastUncovered, opened);
        EXPECT_EQ(game.revealState().Covered[opened], 0);
    }
    EXPECT_FALSE(game.revealState().anyCovered());
}

TEST_F(GameFixture, CircleOrderGoesOnWithOneAfterSixteenAndAfterTheOval)
{
    parts(game).settings.RevealMode = 1;
    givePicture(32, 32);
    // 16 + 1 passes the last sector and wraps to 1, while 0, the oval, reaches 1 by the plain
    // increment.
    for (int last : {16, 0}) {
        SCOPED_TRACE(last);
        parts(game).revealState.setAll(1);
        parts(game).revealState.LastUncovered = last;
        GameTestAccess::ComposeScene(game, true);
        game.uncoverStep();
        EXPECT_EQ(game.revealState().LastUncovered, 1);
        EXPECT_EQ(game.revealState().Covered[1], 0);
    }
}

TEST_F(GameFixture, CircleOrderStepOnAnOpenSectorOpensNothingButCostsAPoint)
{
    parts(game).settings.RevealMode = 1;
    givePicture(32, 32);
    parts(game).revealState.setAll(1);
    parts(game).revealState.LastUncovered = 3;
    parts(game).revealState.Covered[3] = 0;
    GameTestAccess::ComposeScene(game, true);
    // Ticking the box runs its change handler, which opens piece 4 in the reveal state. The points
    // are read after this, so that the difference below is the cost of the step alone.
    parts(game).tiles.setTicked(4, true); // opened by hand in the cut-out window
    const int points = parts(game).scoreboard.RemainingPoints;

    game.uncoverStep();
    EXPECT_EQ(game.revealState().LastUncovered, 4);
    EXPECT_EQ(openSectors(), 2);
    EXPECT_EQ(game.scoreboard().RemainingPoints, points - 1);
}

TEST_F(GameFixture, CircleOrderOpensTheOvalOnceAllSectorBoxesAreTicked)
{
    parts(game).settings.RevealMode = 1;
    givePicture(32, 32);
    parts(game).revealState.setAll(0);
    parts(game).revealState.Covered[CoverTile::Oval] = 1;
    parts(game).revealState.LastUncovered = 7;
    GameTestAccess::ComposeScene(game, true);

    game.uncoverStep();
    EXPECT_EQ(game.revealState().LastUncovered, 0);
    EXPECT_FALSE(game.revealState().anyCovered());
    EXPECT_TRUE(game.revealState().FullView);
}

TEST_F(GameFixture, RandomOrderWithOnlyTheOvalLeftOpensEverything)
{
    givePicture(32, 32);
    parts(game).revealState.setAll(0);
    parts(game).revealState.Covered[CoverTile::Oval] = 1;
    GameTestAccess::ComposeScene(game, true);

    // Set after the composition above and before the generator is copied, so that the copy and the
    // step start from the same state.
    parts(game).settings.NoiseEnabled = false; // no other draws than the step's

    // 300 tested draws find no covered sector; the 301st is drawn, not tested, and kept
    // as the piece opened last.
    Random replay = random;
    int draw301 = 0;
    for (int draw = 1; draw <= 301; ++draw)
        draw301 = replay.between(1, 16);
    game.uncoverStep();
    EXPECT_FALSE(game.revealState().anyCovered());
    EXPECT_EQ(game.revealState().LastUncovered, draw301);
    // The next numbers agree only if the step took as many draws as the replay; one more or one
    // less would shift the sequence.
    EXPECT_EQ(random.below(1 << 30), replay.below(1 << 30)) << "exactly 301 draws";
    EXPECT_TRUE(game.revealState().FullView);
}

TEST_F(GameFixture, RandomOrderOpensOnlyCoveredSectors)
{
    givePicture(32, 32);
    GameTestAccess::ResetReveal(game);
    // One sector is open after the reset, so 15 steps use up the covered ones. A sixteenth would
    // open the oval and keep a sector that was open already, and the check on before would fail.
    for (int step = 0; step < 15; ++step) {
        const auto before = parts(game).revealState.Covered;
        game.uncoverStep();
        const int opened = parts(game).revealState.LastUncovered;
        EXPECT_EQ(before[opened], 1) << "step " << step;
        EXPECT_EQ(game.revealState().Covered[opened], 0);
    }
}

TEST_F(GameFixture, FirstPressWithTheStartTipOnlySwapsTheTips)
{
    ScratchFolder folder;
    loadPlainPicture(game, folder, 32, 32);
    parts(game).tips.StartTipVisible = true;
    // A copy, not a reference, so that it still holds the flags from before the press.
    const auto covered = parts(game).revealState.Covered;

    game.uncoverStep();
    EXPECT_EQ(game.revealState().Covered, covered);
    EXPECT_EQ(game.scoreboard().RemainingPoints, 16);
    EXPECT_FALSE(game.tips().StartTipVisible);
    EXPECT_TRUE(game.tips().MenuHintVisible);
    EXPECT_FALSE(game.tips().MenuBarVisible);

    game.uncoverStep();
    EXPECT_EQ(openSectors(), 2);
    EXPECT_EQ(game.scoreboard().RemainingPoints, 15);
    EXPECT_FALSE(game.tips().MenuHintVisible);
    EXPECT_FALSE(game.tips().MenuBarVisible);
}

TEST_F(GameFixture, FirstPressWithTipsOffShowsNoHint)
{
    parts(game).settings.ShowTips = false;
    parts(game).tips.StartTipVisible = true;
    game.uncoverStep();
    EXPECT_FALSE(game.tips().MenuHintVisible);
    EXPECT_FALSE(game.tips().MenuBarVisible);
}

TEST_F(GameFixture, FullViewRightAfterALoadKeepsAllSixteenPoints)
{
    ScratchFolder folder;
    loadPlainPicture(game, folder, 32, 32);
    parts(game).tips.StartTipVisible = true;

    // Opening everything at once takes no point and, unlike a step, leaves the start tip showing.
    game.fullView();
    EXPECT_FALSE(game.revealState().anyCovered());
    EXPECT_TRUE(game.revealState().FullView);
    EXPECT_EQ(game.scoreboard().RemainingPoints, 16);
    EXPECT_TRUE(game.tips().StartTipVisible);
    for (int k = 0; k < CoverTile::Count; ++k)
        EXPECT_TRUE(game.tiles().isTicked(k));
}

TEST_F(GameFixture, WithNothingLoadableRepeatedStepsLowerThePointsBelowZero)
{
    for (int step = 1; step <= 20; ++step)
        game.uncoverStep();
    // Each press costs its point even though no picture is there, and the count isn't held at
    // zero: 20 presses from 16 give -4.
    EXPECT_EQ(game.scoreboard().RemainingPoints, 16 - 20);
}

} // namespace
