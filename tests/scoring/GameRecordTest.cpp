#include "scoring/GameRecord.h"

#include <gtest/gtest.h>

namespace {

using Row = GameRecord::Row;
using Kind = GameRecord::Row::Kind;

Row roundRow(int round, const char* picture, int group = 0, std::optional<int> points = {})
{
    return {Kind::Round, round, QString::fromUtf8(picture), group, points};
}

Row correctionRow(int round, int group, int change)
{
    return {Kind::Correction, round, QString(), group, change};
}

const Row NewGameRow{Kind::NewGame, 0, QString(), 0, std::nullopt};

TEST(GameRecordTest, RoundsKeepTheirPictureNameAndAwardInOrder)
{
    GameRecord record;
    record.startRound(1, QStringLiteral("/bilder/Biene.jpg"));
    record.award(1, QStringLiteral("/bilder/Biene.jpg"), 1, 16);
    record.startRound(2, QStringLiteral("/bilder/Feige.jpg"));
    record.startRound(3, QStringLiteral("/bilder/Hunde.jpg"));
    record.award(3, QStringLiteral("/bilder/Hunde.jpg"), 3, 0);

    EXPECT_EQ(record.rows(),
              (std::vector<Row>{roundRow(1, "Biene.jpg", 1, 16), roundRow(2, "Feige.jpg"),
                                roundRow(3, "Hunde.jpg", 3, 0)}));
    EXPECT_EQ(record.lastGroupNamed(), 3);
}

// A correction made before the picture's award stays before it: the award row moves to the
// end instead of being filled in where the round began.
TEST(GameRecordTest, AwardAfterACorrectionComesAfterIt)
{
    GameRecord record;
    record.startRound(1, QStringLiteral("/b/x.jpg"));
    record.correct(1, 2, 5);
    record.award(1, QStringLiteral("/b/x.jpg"), 1, 12);

    EXPECT_EQ(record.rows(),
              (std::vector<Row>{correctionRow(1, 2, 5), roundRow(1, "x.jpg", 1, 12)}));
}

// Without a known picture the game can give points more than once (the empty path is never
// awarded); after a new game it gives the points shown for the picture still on screen.
TEST(GameRecordTest, AwardWithoutAnOpenRoundGetsARowOfItsOwn)
{
    GameRecord record;
    record.award(0, QString(), 1, 16);
    record.award(0, QString(), 2, 16);
    record.startRound(1, QStringLiteral("/b/x.jpg"));
    record.newGame();
    record.award(0, QStringLiteral("/b/x.jpg"), 1, 0);

    EXPECT_EQ(record.rows(),
              (std::vector<Row>{roundRow(0, "", 1, 16), roundRow(0, "", 2, 16),
                                roundRow(1, "x.jpg"), NewGameRow, roundRow(0, "x.jpg", 1, 0)}));
}

TEST(GameRecordTest, RunningScoresAddAwardsAndCorrectionsAndRestartAtANewGame)
{
    GameRecord record;
    record.startRound(1, QStringLiteral("/b/1.jpg"));
    record.award(1, QStringLiteral("/b/1.jpg"), 1, 16);
    record.startRound(2, QStringLiteral("/b/2.jpg"));
    record.award(2, QStringLiteral("/b/2.jpg"), 2, 13);
    record.correct(2, 1, -6);
    record.newGame();
    record.startRound(1, QStringLiteral("/b/3.jpg"));
    record.award(1, QStringLiteral("/b/3.jpg"), 2, 9);

    const auto scores = record.runningScores();
    const std::vector<std::pair<long long, long long>> expected{
        {16, 0}, {16, 13}, {10, 13}, {0, 0}, {0, 9}};
    ASSERT_EQ(scores.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(scores[i][1], expected[i].first);
        EXPECT_EQ(scores[i][2], expected[i].second);
        EXPECT_EQ(scores[i][3], 0);
    }
}

// A wrong answer stays in its place among the rows with 0 points: the award that follows
// moves its round after it, the scores do not change, and an undo passes over it.
TEST(GameRecordTest, AWrongAnswerIsARowOfItsOwnThatChangesNoScore)
{
    GameRecord record;
    record.startRound(1, QStringLiteral("/b/1.jpg"));
    record.award(1, QStringLiteral("/b/1.jpg"), 1, 16);
    record.startRound(2, QStringLiteral("/b/2.jpg"));
    record.wrongAnswer(2, QStringLiteral("/b/2.jpg"), 1);
    record.award(2, QStringLiteral("/b/2.jpg"), 2, 12);
    const Row wrong{Kind::Wrong, 2, QStringLiteral("2.jpg"), 1, 0};
    EXPECT_EQ(record.rows(),
              (std::vector<Row>{roundRow(1, "1.jpg", 1, 16), wrong, roundRow(2, "2.jpg", 2, 12)}));
    const auto scores = record.runningScores();
    ASSERT_EQ(scores.size(), 3u);
    EXPECT_EQ(scores[1], scores[0]);
    EXPECT_EQ(scores[2][2], 12);

    ASSERT_TRUE(record.takeBackLastAward());
    EXPECT_EQ(record.rows()[1], wrong);
    EXPECT_EQ(record.rows()[2], roundRow(2, "2.jpg"));
}

TEST(GameRecordTest, RunningScoresDoNotWrapAtThirtyTwoBits)
{
    GameRecord record;
    record.correct(0, 1, 2147483647);
    record.award(0, QString(), 1, 16);
    EXPECT_EQ(record.runningScores().back()[1], 2147483663LL);
}

TEST(GameRecordTest, TakingBackTheLastAwardLeavesItsRoundWithoutAward)
{
    GameRecord record;
    record.startRound(1, QStringLiteral("/b/1.jpg"));
    record.award(1, QStringLiteral("/b/1.jpg"), 1, 16);
    record.startRound(2, QStringLiteral("/b/2.jpg"));
    record.award(2, QStringLiteral("/b/2.jpg"), 2, 11);
    record.correct(2, 1, 4);

    ASSERT_TRUE(record.takeBackLastAward());
    EXPECT_EQ(record.rows(), (std::vector<Row>{roundRow(1, "1.jpg", 1, 16), roundRow(2, "2.jpg"),
                                               correctionRow(2, 1, 4)}));
    EXPECT_EQ(record.runningScores().back()[2], 0);
    EXPECT_EQ(record.runningScores().back()[1], 20);

    // The round can be awarded again, to another group, and stays one row.
    record.award(2, QStringLiteral("/b/2.jpg"), 3, 11);
    EXPECT_EQ(record.rows().size(), 3u);
    EXPECT_EQ(record.rows().back(), roundRow(2, "2.jpg", 3, 11));
}

TEST(GameRecordTest, NothingToTakeBackWithoutAnAward)
{
    GameRecord record;
    EXPECT_FALSE(record.takeBackLastAward());
    record.startRound(1, QStringLiteral("/b/1.jpg"));
    record.correct(1, 1, 3);
    EXPECT_FALSE(record.takeBackLastAward());
    EXPECT_EQ(record.rows(), (std::vector<Row>{roundRow(1, "1.jpg"), correctionRow(1, 1, 3)}));
}

} // namespace
