#include "scoring/Standings.h"

#include "scoring/Scoreboard.h"
#include "settings/GameSettings.h"

#include <gtest/gtest.h>

namespace {

using Entry = Standings::Entry;

class StandingsTest : public testing::Test {
protected:
    // Scores of groups A, B, ... in order, and of one more group beyond them; the group
    // count is the number of scores given.
    std::vector<Entry> order(std::vector<int> scores, int extraGroup = 0, int extraScore = 0)
    {
        settings.GroupCount = static_cast<int>(scores.size());
        board.Scores.fill(0);
        board.Scores[extraGroup] = extraScore;
        for (std::size_t i = 0; i < scores.size(); ++i)
            board.Scores[i + 1] = scores[i];
        board.RefreshGroupFields();
        return Standings::Order(board, settings);
    }

    GameSettings settings;
    Scoreboard board{settings};
};

TEST_F(StandingsTest, HighestScoreFirstAndEqualScoresShareAPlace)
{
    EXPECT_EQ(order({5, 12, 7, 12, 0}),
              (std::vector<Entry>{{2, 12, 1}, {4, 12, 1}, {3, 7, 3}, {1, 5, 4}, {5, 0, 5}}));
    EXPECT_EQ(order({3, 3, 3}), (std::vector<Entry>{{1, 3, 1}, {2, 3, 1}, {3, 3, 1}}));
    EXPECT_EQ(order({0, 9, 0, 0}),
              (std::vector<Entry>{{2, 9, 1}, {1, 0, 2}, {3, 0, 2}, {4, 0, 2}}));
    EXPECT_EQ(order({}), std::vector<Entry>{});
}

TEST_F(StandingsTest, AGroupBeyondTheCountStaysWhileItsScoreShows)
{
    EXPECT_EQ(order({4, 9}, 6, 20), (std::vector<Entry>{{6, 20, 1}, {2, 9, 2}, {1, 4, 3}}));
    EXPECT_EQ(Standings::VisibleGroups(board, settings), (std::vector<int>{1, 2, 6}));

    // A new game leaves the score at 0 and the field hides at the next refresh.
    board.Scores[6] = 0;
    board.RefreshGroupFields();
    EXPECT_EQ(Standings::VisibleGroups(board, settings), (std::vector<int>{1, 2}));
}

// While the points are hidden from the room the groups still play; the board lists them.
TEST_F(StandingsTest, HiddenPointsFieldsKeepTheGroupsInPlay)
{
    settings.ShowPoints = 1;
    EXPECT_EQ(order({2, 8, 5}), (std::vector<Entry>{{2, 8, 1}, {3, 5, 2}, {1, 2, 3}}));
}

} // namespace
