#include "game/Unit1.h"
#include "FakePlatform.h"
#include "PlainPicture.h"
#include "game/Game.h"
#include "game/PictureArea.h"

#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class Unit1Test : public testing::Test {
protected:
    Unit1Test()
    {
        random.seed(7);
        givePlainPicture(game, 80, 60, Qt::darkGreen);
        game.scoreboard.NextRound();
        game.reveal.ResetReveal();
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    bool menuBarVisible() const
    {
        for (QAction* entry : window.MainMenu1()->actions()) {
            if (!entry->isVisible())
                return false;
        }
        return true;
    }

    int coveredCount() const
    {
        int covered = 0;
        for (auto c : game.revealState.Covered)
            covered += c;
        return covered;
    }

    FakePlatform platform;
    Random random;
    Game game{platform, random};
    TForm1 window{game};
};

TEST_F(Unit1Test, WindowAsDesigned)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quiblet"));
    EXPECT_EQ(window.centralWidget()->size(), QSize(657, 321));
    QStringList entries;
    for (QAction* entry : window.MainMenu1()->actions())
        entries << entry->text();
    EXPECT_EQ(entries, (QStringList{"Datei", "Aktionen", "Einstellungen", "Hilfe"}));
    EXPECT_EQ(window.uncoverAction()->shortcut(), QKeySequence(Qt::Key_Space));
    EXPECT_EQ(window.fullViewAction()->shortcut(), QKeySequence(Qt::Key_Return));
    EXPECT_EQ(window.PopupMenu2()->actions().at(0)->text(), QStringLiteral("Bild Beschriften"));
    // The first paint turns the background black.
    QTest::qWait(20);
    EXPECT_EQ(window.centralWidget()->palette().color(QPalette::Window), QColor(Qt::black));
}

TEST_F(Unit1Test, SpaceUncoversEvenWithTheMenuBarEmptied)
{
    game.tips.StartTipVisible = true;
    window.showState();
    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_FALSE(menuBarVisible());
    EXPECT_TRUE(window.Label4()->isVisible());
    EXPECT_EQ(coveredCount(), 16);

    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_EQ(coveredCount(), 15);
    EXPECT_FALSE(window.Label4()->isVisible());
}

TEST_F(Unit1Test, EnterGivesTheFullViewWithTheMenuBarEmptied)
{
    game.tips.MenuBarVisible = false;
    window.showState();
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(coveredCount(), 0);
    EXPECT_TRUE(game.revealState.FullView);
    EXPECT_EQ(game.scoreboard.RemainingPoints, 16);
}

TEST_F(Unit1Test, EscBringsBackTheMenuBarAndHidesTheHint)
{
    game.tips.MenuBarVisible = false;
    game.tips.MenuHintVisible = true;
    window.showState();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(menuBarVisible());
    EXPECT_FALSE(window.Label4()->isVisible());

    // With the menu bar already visible only the hint goes.
    game.tips.MenuHintVisible = true;
    window.showState();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(menuBarVisible());
    EXPECT_FALSE(window.Label4()->isVisible());
}

TEST_F(Unit1Test, LettersWithoutVisibleGroupButtonsDoNothing)
{
    game.settings.GroupCount = 0;
    game.scoreboard.RefreshGroupFields();
    const auto covered = game.revealState.Covered;
    for (Qt::Key key : {Qt::Key_A, Qt::Key_J, Qt::Key_K})
        QTest::keyClick(&window, key);
    EXPECT_EQ(game.revealState.Covered, covered);
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_TRUE(platform.waves.empty());
}

TEST_F(Unit1Test, ClickerKeysActAsSpaceAndTheirOppositesDoNothing)
{
    const struct {
        Qt::Key key;
        int covered;
    } table[] = {
        {Qt::Key_PageDown, 15}, {Qt::Key_Right, 15}, {Qt::Key_Down, 15}, {Qt::Key_PageUp, 16},
        {Qt::Key_Left, 16},     {Qt::Key_Up, 16},    {Qt::Key_Home, 16}, {Qt::Key_Period, 16},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        game.reveal.ResetReveal();
        ASSERT_EQ(coveredCount(), 16);
        QTest::keyClick(&window, c.key);
        EXPECT_EQ(coveredCount(), c.covered);
        // One step costs one point, as Space does.
        EXPECT_EQ(game.scoreboard.RemainingPoints, c.covered);
        game.scoreboard.NextRound();
    }
}

TEST_F(Unit1Test, ClickerKeyHeldDownRepeatsLikeSpace)
{
    // A first press, two repeats from the keyboard and the release.
    QTest::simulateEvent(&window, true, Qt::Key_PageDown, {}, QString(), false);
    QTest::simulateEvent(&window, true, Qt::Key_PageDown, {}, QString(), true);
    QTest::simulateEvent(&window, true, Qt::Key_PageDown, {}, QString(), true);
    EXPECT_EQ(coveredCount(), 13);
    QTest::simulateEvent(&window, false, Qt::Key_PageDown, {}, QString(), false);
    EXPECT_EQ(coveredCount(), 13);
}

TEST_F(Unit1Test, ClickerKeyWhileTheStartTipShowsOnlySwapsTheTips)
{
    game.tips.StartTipVisible = true;
    game.tips.MenuHintVisible = false;
    game.settings.ShowTips = true;
    window.showState();
    QTest::keyClick(&window, Qt::Key_PageDown);
    EXPECT_EQ(coveredCount(), 16);
    EXPECT_FALSE(window.Label3()->isVisible());
    EXPECT_FALSE(menuBarVisible());
    QTest::keyClick(&window, Qt::Key_Down);
    EXPECT_EQ(coveredCount(), 15);
}

TEST_F(Unit1Test, F11AndF5SwitchFullScreenAndBackToThePreviousState)
{
    window.showMaximized();
    QTest::qWait(20);
    const QRect maximised = window.geometry();
    for (Qt::Key key : {Qt::Key_F11, Qt::Key_F5}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        QTest::keyClick(&window, key);
        QTest::qWait(20);
        EXPECT_TRUE(window.isFullScreen());
        EXPECT_EQ(window.geometry(), window.screen()->geometry());
        // Esc keeps its meaning: the menu bar comes back, full screen stays.
        game.tips.MenuBarVisible = false;
        window.showState();
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_TRUE(menuBarVisible());
        EXPECT_TRUE(window.isFullScreen());

        QTest::keyClick(&window, key);
        QTest::qWait(20);
        EXPECT_FALSE(window.isFullScreen());
        EXPECT_TRUE(window.isMaximized());
        EXPECT_EQ(window.geometry(), maximised);
    }
    // Neither key touches the game.
    EXPECT_EQ(coveredCount(), 16);
    EXPECT_EQ(game.scoreboard.RemainingPoints, 16);
}

TEST_F(Unit1Test, F11HeldDownSwitchesOnce)
{
    QTest::simulateEvent(&window, true, Qt::Key_F11, {}, QString(), false);
    QTest::simulateEvent(&window, true, Qt::Key_F11, {}, QString(), true);
    QTest::simulateEvent(&window, false, Qt::Key_F11, {}, QString(), false);
    QTest::qWait(20);
    EXPECT_TRUE(window.isFullScreen());
}

struct ClickCase {
    const char* name;
    int heldMs;
    int expectedCovered;
};

void PrintTo(const ClickCase& c, std::ostream* out)
{
    *out << c.name;
}

class Unit1ClickTest : public Unit1Test, public testing::WithParamInterface<ClickCase> {};

TEST_P(Unit1ClickTest, ShortClickUncoversLongClickShowsAll)
{
    platform.nowMs = 40'000'000;
    QTest::mousePress(window.Image1(), Qt::LeftButton, {}, QPoint(10, 10));
    platform.nowMs += GetParam().heldMs;
    QTest::mouseRelease(window.Image1(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(coveredCount(), GetParam().expectedCovered);
}

INSTANTIATE_TEST_SUITE_P(Held, Unit1ClickTest,
                         testing::Values(ClickCase{"Short", 100, 15},
                                         ClickCase{"AtTheLimit", 864, 15},
                                         ClickCase{"Long", 865, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Unit1Test, ClickOnTheBackgroundCountsClickOnATipLabelDoesNot)
{
    platform.nowMs = 1'000'000;
    game.tips.MenuHintVisible = true;
    window.showState();
    QTest::mouseClick(window.Label4(), Qt::LeftButton);
    EXPECT_EQ(coveredCount(), 16);

    QTest::mouseClick(window.centralWidget(), Qt::LeftButton, {}, QPoint(600, 300));
    EXPECT_EQ(coveredCount(), 15);
}

} // namespace
