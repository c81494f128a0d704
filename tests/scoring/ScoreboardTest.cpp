/*
 * Checks the scoreboard on its own, without a game around it: how a number is read out of a
 * field's text, and how texts and visibility flags follow the scores, the round and the points.
 * The tests write the numeric fields directly and then call the update method that brings the
 * display in line with them and with the settings. Groups are counted from 1 in the arrays.
 */
#include "scoring/Scoreboard.h"
#include "settings/GameSettings.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

TEST(ScoreboardTest, DigitsToNumberJoinsAllDigitsAndSkipsTheRest)
{
    // Digits are joined across whatever lies between them, so 1a2 gives 12, and a minus sign is
    // dropped with the rest. No digits at all gives 0.
    const std::pair<const char*, int> cases[] = {
        {"A: 12", 12},  {" Punkte: -3", 3}, {"1a2", 12}, {"-", 0},   {"", 0},
        {"B: 7x1", 71}, {"-5", 5},          {"abc", 0},  {"007", 7}, {"2147483647", 2147483647},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Scoreboard::DigitsToNumber(QString::fromUtf8(text)), expected);
    }
}

TEST(ScoreboardTest, DigitsBeyondThirtyTwoBitsAreNoInteger)
{
    // One more than the largest int must throw instead of wrapping; the message quotes just the
    // joined digits, without the "A:" in front.
    try {
        Scoreboard::DigitsToNumber(QStringLiteral("A: 2147483648"));
        FAIL() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(QString::fromUtf8(error.what()),
                  QStringLiteral("'2147483648' ist kein gültiger Integerwert"));
    }
}

class ScoreboardFieldsTest : public testing::Test {
protected:
    // Must be declared before board, which is built from it. The board goes on reading this
    // object, so the tests can change a setting afterwards.
    GameSettings settings;
    Scoreboard board{settings};
};

TEST_F(ScoreboardFieldsTest, StartsWithTheDesignedTexts)
{
    EXPECT_EQ(board.PointsText, QStringLiteral(" Punkte:"));
    EXPECT_EQ(board.RoundText, QStringLiteral("Runde"));
    EXPECT_EQ(board.OfferedPoints(), 0);
    EXPECT_EQ(board.ScoreTexts[1], QStringLiteral("0"));
}

TEST_F(ScoreboardFieldsTest, RoundAndPointsTexts)
{
    board.NextRound();
    EXPECT_EQ(board.RoundText, QStringLiteral("1. Runde"));
    EXPECT_FALSE(board.RoundVisible) << "a new round alone shows nothing";
    // The text keeps the sign, but OfferedPoints gives 3 for -3. The next round sets the points
    // back to 16 whatever was left.
    board.RemainingPoints = -3;
    board.UpdatePointsField();
    EXPECT_EQ(board.PointsText, QStringLiteral(" Punkte: -3"));
    EXPECT_EQ(board.OfferedPoints(), 3);
    EXPECT_TRUE(board.PointsVisible && board.RoundVisible);
    board.NextRound();
    EXPECT_EQ(board.RemainingPoints, 16);
    EXPECT_EQ(board.RoundText, QStringLiteral("2. Runde"));

    settings.ShowPoints = 1;
    board.UpdatePointsField();
    EXPECT_FALSE(board.PointsVisible || board.RoundVisible);
}

TEST_F(ScoreboardFieldsTest, RefreshShowsTheButtonsOfTheGroupsAndTheFieldsWithPoints)
{
    settings.GroupCount = 3;
    board.Scores[3] = 5;
    // A score below zero hides a field that was already visible, just as a score of zero does.
    board.Scores[1] = -2;
    board.ScoreVisible[1] = true;
    board.RefreshGroupFields();
    for (int i = 1; i <= Scoreboard::MaxGroups; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(board.ButtonVisible[i], i <= 3);
        EXPECT_EQ(board.ScoreVisible[i], i == 3) << "only group C's slot is filled";
    }
    EXPECT_EQ(board.ScoreTexts[3], QStringLiteral("C: 5"));
    EXPECT_TRUE(board.PointsVisible && board.RoundVisible);

    settings.ShowPoints = 1;
    board.RefreshGroupFields();
    for (int i = 1; i <= Scoreboard::MaxGroups; ++i)
        EXPECT_FALSE(board.ButtonVisible[i] || board.ScoreVisible[i]) << i;
    EXPECT_FALSE(board.PointsVisible || board.RoundVisible);
}

TEST_F(ScoreboardFieldsTest, ClearingScoresAndRoundKeepsTextsVisibilityAndAwards)
{
    board.NextRound();
    board.Scores[2] = 9;
    board.ShowGroupScore(2);
    board.AwardedPictures = QStringLiteral("/p/a.jpg");
    // Scores, their texts and the round number go back to 0, while the round text still says "1.
    // Runde" until something updates it.
    board.ClearScoresAndRound();
    EXPECT_EQ(board.Round, 0);
    EXPECT_EQ(board.Scores[2], 0);
    EXPECT_EQ(board.ScoreTexts[2], QStringLiteral("0"));
    EXPECT_TRUE(board.ScoreVisible[2]);
    EXPECT_EQ(board.RoundText, QStringLiteral("1. Runde"));
    EXPECT_EQ(board.AwardedPictures, QStringLiteral("/p/a.jpg"));
}

} // namespace
