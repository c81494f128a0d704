/*
 * Checks the standings board at three levels: the layout made by Arrange, the painted colours, and
 * the behaviour inside the main window. The layout tests need no window, just sizes and entries of
 * group, score and place. The window tests send key and mouse events and compare a snapshot of the
 * game before and after, because an event meant for the board must not reach the game behind it.
 */
#include "scoring/StandingsBoard.h"

#include "FakePlatform.h"
#include "LoadedPicture.h"
#include "PlainPicture.h"
#include "SeededGame.h"
#include "game/Game.h"
#include "game/PictureArea.h"
#include "game/Unit1.h"
#include "scoring/ClickPanel.h"

#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Entry = Standings::Entry;

TEST(StandingsBoardLayoutTest, BarsInProportionToTheScores)
{
    const auto layout = StandingsBoard::Arrange(QSize(1200, 800), QSize(1920, 1080),
                                                {{2, 12, 1}, {1, 6, 2}, {3, 3, 3}, {4, 0, 4}});
    ASSERT_EQ(layout.lines.size(), 4u);
    // The bars share one scale: 12 points get the full length, 6 half, 3 a quarter and 0 none,
    // give or take a pixel of rounding.
    const int longest = layout.lines[0].bar.width();
    EXPECT_GT(longest, 600);
    EXPECT_NEAR(layout.lines[1].bar.width(), longest / 2, 1);
    EXPECT_NEAR(layout.lines[2].bar.width(), longest / 4, 1);
    EXPECT_EQ(layout.lines[3].bar.width(), 0);
    // From left to right a line holds place, letter, bar and score without overlap. Even the
    // longest bar must leave room for its score within the board's width of 1200.
    for (const auto& line : layout.lines) {
        SCOPED_TRACE(line.entry.group);
        EXPECT_LT(line.place.right(), line.letter.left());
        EXPECT_LT(line.letter.right(), line.bar.left());
        EXPECT_LE(line.bar.right(), line.score.left());
        EXPECT_LE(line.score.right(), 1200);
        EXPECT_LE(line.place.bottom(), 800);
    }
}

struct ScaleCase {
    QSize board, screen;
    int groups;
    int lineHeight; // expected height of one line
};

void PrintTo(const ScaleCase& c, std::ostream* out)
{
    *out << c.groups << " groups on " << c.board.width() << "x" << c.board.height() << ", screen "
         << c.screen.width() << "x" << c.screen.height();
}

class StandingsBoardScaleTest : public testing::TestWithParam<ScaleCase> {};

// The type follows the screen (an eighth of its height per line) as long as every line fits
// on the board; many groups on a small board make it smaller.
TEST_P(StandingsBoardScaleTest, LinesAsHighAsScreenAndBoardAllow)
{
    const ScaleCase c = GetParam();
    std::vector<Entry> entries;
    // Scores fall from 19 downwards without ties, so the group number serves as the place too.
    for (int group = 1; group <= c.groups; ++group)
        entries.push_back({group, 20 - group, group});
    const auto layout = StandingsBoard::Arrange(c.board, c.screen, entries);
    EXPECT_EQ(layout.title.height(), c.lineHeight);
    // Multiplied before divided, in whole numbers: a line of 135 gives type of 94, one of 85 gives
    // 59.
    EXPECT_EQ(layout.font.pixelSize(), c.lineHeight * 7 / 10);
    ASSERT_EQ(layout.lines.size(), static_cast<std::size_t>(c.groups));
    if (c.groups > 0) {
        EXPECT_EQ(layout.lines[0].place.height(), c.lineHeight);
        EXPECT_LE(layout.lines.back().place.bottom(), c.board.height());
    }
}

// 1080 / 8 = 135, 1024 / 8 = 128 and 480 / 8 = 60 follow the screen. Ten groups at 135 would need
// 11 * 135 = 1485 with the title, more than the board's 1000, so the height falls to 85, and 11 *
// 85 = 935 fits. Without groups the 135 holds even on the small board.
INSTANTIATE_TEST_SUITE_P(Sizes, StandingsBoardScaleTest,
                         testing::Values(ScaleCase{{1920, 1000}, {1920, 1080}, 3, 135},
                                         ScaleCase{{1280, 950}, {1280, 1024}, 4, 128},
                                         ScaleCase{{1280, 950}, {640, 480}, 4, 60},
                                         ScaleCase{{1920, 1000}, {1920, 1080}, 10, 85},
                                         ScaleCase{{657, 321}, {1920, 1080}, 10, 27},
                                         ScaleCase{{657, 321}, {1920, 1080}, 0, 135}));

// The board in the main window: F3 shows it, and while it shows the key that hides it does
// nothing else.
class StandingsBoardTest : public testing::Test, protected SeededGame {
protected:
    StandingsBoardTest()
    {
        random.seed(3);
        loadPlainPicture(game, folder, 80, 60, Qt::darkGreen);
        parts(game).settings.GroupCount = 3;
        // Slot 0 belongs to no group. Groups 1 and 3 tie at 7 behind group 2, so the tests also
        // cover a shared place.
        parts(game).scoreboard.Scores = {0, 7, 12, 7};
        window.show();
        window.activateWindow();
        // Key events need an active window. EXPECT is used because the ASSERT macros return from
        // the function, which a constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        parts(game).tips.MenuBarVisible = false;
        // A Space that reaches the game hides this hint, so the hint shows whether a key got past
        // the board.
        parts(game).tips.MenuHintVisible = true;
        parts(game).scoreboard.RefreshGroupFields();
        window.showState();
        board = window.standingsBoard();
    }

    // Holds what a stray key or click could change in the game; the defaulted comparison covers
    // each field, also one added later.
    struct Snapshot {
        std::array<std::uint8_t, CoverTile::Count> covered;
        bool fullView;
        int remaining;
        std::array<int, Scoreboard::MaxGroups + 1> scores;
        bool menuBar, menuHint;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() const
    {
        return {game.revealState().Covered,        game.revealState().FullView,
                game.scoreboard().RemainingPoints, game.scoreboard().Scores,
                game.tips().MenuBarVisible,        game.tips().MenuHintVisible};
    }

    std::vector<Entry> shownEntries() const
    {
        std::vector<Entry> entries;
        for (const auto& line : board->layout().lines)
            entries.push_back(line.entry);
        return entries;
    }

    ScratchFolder folder;
    TForm1 window{game};
    StandingsBoard* board = nullptr;
};

TEST_F(StandingsBoardTest, F3ShowsTheStandingsOverThePictureArea)
{
    ASSERT_FALSE(board->isVisible());
    QTest::keyClick(&window, Qt::Key_F3);
    ASSERT_TRUE(board->isVisible()) << "the release of the showing F3 must not hide it";
    EXPECT_EQ(board->geometry(), window.centralWidget()->rect());
    EXPECT_TRUE(board->geometry().contains(window.Image1()->geometry()));
    // The tied groups both have place 2 and stand in the order of their numbers.
    EXPECT_EQ(shownEntries(), (std::vector<Entry>{{2, 12, 1}, {1, 7, 2}, {3, 7, 2}}));

    // It follows the window's size.
    window.resize(900, 700);
    QTest::qWait(20);
    EXPECT_EQ(board->geometry(), window.centralWidget()->rect());
}

TEST_F(StandingsBoardTest, MenuEntryShowsItToo)
{
    QAction* entry = nullptr;
    // The entry is found by its visible texts, so renaming the menu or the entry makes this test
    // fail.
    for (QAction* top : window.MainMenu1()->actions()) {
        if (top->text() != QStringLiteral("Aktionen"))
            continue;
        for (QAction* action : top->menu()->actions())
            if (action->text() == QStringLiteral("Spielstand"))
                entry = action;
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->shortcut(), QKeySequence(Qt::Key_F3));
    entry->trigger();
    EXPECT_TRUE(board->isVisible());
}

TEST_F(StandingsBoardTest, EachHidingKeyDoesNothingElse)
{
    for (Qt::Key key : {Qt::Key_F3, Qt::Key_Escape, Qt::Key_Space}) {
        SCOPED_TRACE(key);
        QTest::keyClick(&window, Qt::Key_F3);
        ASSERT_TRUE(board->isVisible());
        const Snapshot before = snapshot();
        QTest::keyClick(&window, key);
        EXPECT_FALSE(board->isVisible());
        EXPECT_TRUE(snapshot() == before) << "the game moved";
        EXPECT_TRUE(window.Label4()->isVisible()) << "the menu hint went";
    }
    // Once hidden, the keys act as before.
    QTest::keyClick(&window, Qt::Key_Space);
    // The same key now gets through and hides the hint, which also shows that the hint check in
    // the loop is able to fail.
    EXPECT_FALSE(window.Label4()->isVisible());
}

TEST_F(StandingsBoardTest, AClickHidesItWithoutUncovering)
{
    QTest::keyClick(&window, Qt::Key_F3);
    const Snapshot before = snapshot();
    QTest::mouseClick(board, Qt::LeftButton, {}, QPoint(50, 50));
    EXPECT_FALSE(board->isVisible());
    EXPECT_TRUE(snapshot() == before);
    EXPECT_EQ(platform.waves.size(), 0u);
}

TEST_F(StandingsBoardTest, OtherKeysGoNowhereWhileItShows)
{
    // In full view an award is open, so a group key that slipped through would play a chord and
    // change a score.
    game.fullView();
    QTest::keyClick(&window, Qt::Key_F3);
    const Snapshot before = snapshot();
    for (Qt::Key key : {Qt::Key_A, Qt::Key_Return, Qt::Key_K})
        QTest::keyClick(&window, key);
    EXPECT_TRUE(board->isVisible());
    EXPECT_TRUE(snapshot() == before);
    EXPECT_TRUE(platform.waves.empty()) << "an award behind the board";
}

// A key pressed before the board showed does not hide it when released.
TEST_F(StandingsBoardTest, OnlyAPressWhileItShowsHidesIt)
{
    QTest::keyPress(&window, Qt::Key_Escape);
    QTest::keyClick(&window, Qt::Key_F3);
    // This release belongs to a press from before the board was up; it must neither hide the board
    // nor act on the menu hint.
    QTest::keyRelease(&window, Qt::Key_Escape);
    EXPECT_TRUE(board->isVisible());
    EXPECT_TRUE(window.Label4()->isVisible());
}

TEST_F(StandingsBoardTest, ShowsCorrectionsAndFollowsChanges)
{
    platform.inputAnswers.push_back(QStringLiteral("20"));
    // Goes through the correction dialog as a user would: 7 becomes 20, which breaks the tie and
    // gives the places 1, 2 and 3.
    window.BKorrekturClick(window.ScoreField(3));
    QTest::keyClick(&window, Qt::Key_F3);
    EXPECT_EQ(shownEntries(), (std::vector<Entry>{{3, 20, 1}, {2, 12, 2}, {1, 7, 3}}));

    // Writing to the array sends no notice by itself; notifyChanged does, and the open board must
    // then put group 1 in front.
    parts(game).scoreboard.Scores[1] = 30;
    GameTestAccess::notifyChanged(game);
    EXPECT_EQ(shownEntries().front(), (Entry{1, 30, 1}));
}

TEST_F(StandingsBoardTest, PaintsTheLeadersBarAndTheOthers)
{
    QTest::keyClick(&window, Qt::Key_F3);
    const QImage shot = board->grab().toImage();
    const auto& lines = board->layout().lines;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(shot.pixelColor(lines[0].bar.center()), QColor(255, 200, 0));
    EXPECT_EQ(shot.pixelColor(lines[1].bar.center()), QColor(90, 150, 255));
    // Beyond the end of a shorter bar the board's background shows.
    const QPoint pastShortBar(lines[1].bar.right() + 2, lines[1].bar.center().y());
    EXPECT_NE(shot.pixelColor(pastShortBar), QColor(90, 150, 255));
}

} // namespace
