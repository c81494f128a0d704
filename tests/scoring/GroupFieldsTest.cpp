/*
 * Sends simulated keys and mouse clicks to the real main window and checks that its group buttons
 * and score fields agree with the game behind it. Input goes in through the window, and results
 * are read back both from the widgets and from the game's scoreboard. The fake platform stands in
 * for dialogs and sound: a test queues the answer before the click that asks for it, then reads
 * the recorded questions, messages and waves. Each test gets a fresh window and game from the
 * fixture.
 */
#include "FakePlatform.h"
#include "LoadedPicture.h"
#include "PlainPicture.h"
#include "SeededGame.h"
#include "game/Game.h"
#include "game/Unit1.h"
#include "scoring/ClickPanel.h"
#include "scoring/ScoringRules.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The main window after its first paint, with a picture loaded and three groups.
class GroupFieldsTest : public testing::Test, protected SeededGame {
protected:
    // The group count and picture are set before show(), so the window first appears with them.
    // gtest does not allow ASSERT_* in a constructor, so a failed wait here is reported but the
    // test body still runs.
    GroupFieldsTest()
    {
        random.seed(3);
        parts(game).settings.GroupCount = 3;
        loadPlainPicture(game, folder, 80, 60, Qt::darkGreen, QStringLiteral("a.bmp"));
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        // GroupButton() can return null until the buttons exist. qWaitFor() keeps the event loop
        // running meanwhile, and most tests use the pointer without checking it.
        EXPECT_TRUE(QTest::qWaitFor([this] { return window.GroupButton(1) != nullptr; }));
    }

    ScratchFolder folder;
    // Built after the SeededGame base that holds the game and destroyed before it, so the
    // reference passed in stays valid.
    TForm1 window{game};
};

TEST_F(GroupFieldsTest, ButtonsAndFieldsStandWhereDesigned)
{
    // Wide enough for the button row at its designed place.
    window.resize(1200, window.height());
    QCoreApplication::processEvents();
    EXPECT_EQ(window.Panel3()->geometry(), QRect(0, 24, 121, 25));
    EXPECT_EQ(window.Panel2()->geometry(), QRect(0, 49, 121, 25));
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        QPushButton* button = window.GroupButton(i);
        ASSERT_NE(button, nullptr);
        // Button 10 starts at 826 + 180 = 1006 and ends at 1026, hence the 1200 wide window.
        EXPECT_EQ(button->geometry(), QRect(826 + 20 * (i - 1), 0, 20, 25));
        EXPECT_EQ(button->text(), QString(QChar(64 + i)));
        EXPECT_EQ(button->toolTip(),
                  QStringLiteral("Klick bewirkt: Die Gruppe erhält die angegebene Punktzahl"));
        // All ten buttons exist and have a place; the group count of 3 only decides which are
        // shown.
        EXPECT_EQ(button->isVisible(), i <= 3);
        ClickPanel* field = window.ScoreField(i);
        ASSERT_NE(field, nullptr);
        // Field 1 starts at 49 + 25 = 74, directly below the points field.
        EXPECT_EQ(field->geometry(), QRect(0, 49 + 25 * i, 121, 25));
        EXPECT_EQ(field->font().pixelSize(), window.Panel2()->font().pixelSize());
        EXPECT_FALSE(field->isVisible());
    }
    EXPECT_TRUE(window.Panel2()->isVisible());
    EXPECT_EQ(window.Panel2()->text(), QStringLiteral(" Punkte: 16"));
    EXPECT_EQ(window.Panel3()->text(), QStringLiteral("1. Runde"));
}

// However small the window is made, every button and field stays inside it: the button row
// moves left, as far as the fields' right edge, and the window keeps the fields' height.
TEST_F(GroupFieldsTest, ButtonsAndFieldsStayInsideTheWindow)
{
    for (const QSize size : {QSize(657, 321), QSize(400, 200), QSize(100, 100)}) {
        SCOPED_TRACE(size.width());
        window.resize(size);
        QCoreApplication::processEvents();
        const QRect client = window.centralWidget()->rect();
        for (int i = 1; i <= 10; ++i) {
            EXPECT_TRUE(client.contains(window.GroupButton(i)->geometry())) << i;
            EXPECT_TRUE(client.contains(window.ScoreField(i)->geometry())) << i;
            EXPECT_GE(window.GroupButton(i)->x(), 121) << "over the fields";
        }
        // The row is 10 * 20 = 200 wide, so a client width of 657 puts button 1 at 457. Together
        // with the limit of 121 above, the client area must stay at least 321 wide even when 100
        // is asked for.
        EXPECT_EQ(window.GroupButton(1)->x(), std::min(826, client.width() - 200));
    }
}

TEST_F(GroupFieldsTest, LetterKeyAfterEnterAwardsAndShowsTheScore)
{
    // Return brings the full view; without it the letter would only bring up the explaining
    // message.
    QTest::keyClick(&window, Qt::Key_Return);
    QTest::keyClick(&window, Qt::Key_A);
    EXPECT_EQ(game.scoreboard().Scores[1], 16);
    EXPECT_TRUE(window.ScoreField(1)->isVisible());
    EXPECT_EQ(window.ScoreField(1)->text(), QStringLiteral("A: 16"));
    EXPECT_EQ(platform.waves.size(), 1u);
    // The score is readable: the field keeps the platform's panel colours, not the black of
    // the window's background.
    QTest::qWait(20);
    const QImage shown = window.ScoreField(1)->grab().toImage();
    const QColor panel = QApplication::palette().color(QPalette::Window);
    // With a black panel colour the pixel check below could not tell the panel from the window's
    // background.
    EXPECT_NE(panel, QColor(Qt::black));
    // Sampled near the right edge at half height, clear of the short text on the left.
    EXPECT_EQ(shown.pixelColor(shown.width() - 10, shown.height() / 2), panel);
    EXPECT_EQ(window.ScoreField(1)->palette().color(QPalette::WindowText),
              QApplication::palette().color(QPalette::WindowText));

    // Key D belongs to a group whose button is hidden.
    QTest::keyClick(&window, Qt::Key_D);
    EXPECT_EQ(platform.waves.size(), 1u);
    // The picture is already awarded, so a shown group's key would bring a message. Silence means
    // the key was ignored before that rule.
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(GroupFieldsTest, LetterKeyBeforeTheFullViewExplains)
{
    QTest::keyClick(&window, Qt::Key_C);
    EXPECT_EQ(platform.messages, QStringList{ScoringRules::NotYetFullView});
    EXPECT_TRUE(platform.waves.empty());
}

TEST_F(GroupFieldsTest, GroupButtonClickAwardsAndScoreFieldClickCorrects)
{
    game.fullView();
    QTest::mouseClick(window.GroupButton(3), Qt::LeftButton);
    EXPECT_EQ(game.scoreboard().Scores[3], 16);
    ASSERT_TRUE(window.ScoreField(3)->isVisible());

    // The answer replaces the total instead of adding to it: 16 becomes 20, not 36.
    platform.inputAnswers.push_back(QStringLiteral("C: 20"));
    const auto covered = parts(game).revealState.Covered;
    QTest::mouseClick(window.ScoreField(3), Qt::LeftButton);
    ASSERT_EQ(platform.inputRequests.size(), 1u);
    EXPECT_EQ(platform.inputRequests[0].initial, QStringLiteral("C: 16"));
    EXPECT_EQ(window.ScoreField(3)->text(), QStringLiteral("C: 20"));
    // Qt passes a mouse event that a widget ignores on to its parent, so the field has to consume
    // the click.
    EXPECT_EQ(game.revealState().Covered, covered) << "the click reached the picture area";
}

TEST_F(GroupFieldsTest, PointsFieldClickAsksForANewGame)
{
    game.fullView();
    QTest::mouseClick(window.GroupButton(1), Qt::LeftButton);
    platform.yesNoAnswers.push_back(true);
    QTest::mouseClick(window.Panel2(), Qt::LeftButton);
    EXPECT_EQ(platform.questions, QStringList{ScoringRules::NewGameQuestion});
    EXPECT_TRUE(window.Panel2()->isVisible());
    EXPECT_TRUE(window.Panel2()->text().isEmpty());
    EXPECT_FALSE(window.Panel3()->isVisible());
    EXPECT_EQ(window.ScoreField(1)->text(), QStringLiteral("-"));
    // A group that had points keeps its field through a new game, with a dash in place of the
    // score.
    EXPECT_TRUE(window.ScoreField(1)->isVisible());

    // The menu command does the same.
    platform.yesNoAnswers.push_back(false);
    window.NeuesSpiel1Click();
    EXPECT_EQ(platform.questions.size(), 2);
}

TEST_F(GroupFieldsTest, RoundFieldMenuHidesGroupsOrFields)
{
    QMenu* menu = window.PopupMenu1();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(),
              QStringLiteral("Ohne Gruppen spielen (entsprechende Felder ausblenden)"));
    EXPECT_EQ(menu->actions()[1]->text(),
              QStringLiteral("Felder \"Punkte ...\" und \"Runde ..\" ausblenden"));
    EXPECT_EQ(window.Panel3()->contextMenuPolicy(), Qt::CustomContextMenu);

    // The entries are triggered directly, by position, so their order matters here and no popup
    // has to open.
    menu->actions()[0]->trigger();
    for (int i = 1; i <= 10; ++i)
        EXPECT_FALSE(window.GroupButton(i)->isVisible()) << i;
    EXPECT_EQ(game.scoreboard().RemainingPoints, 15);

    menu->actions()[1]->trigger();
    EXPECT_FALSE(window.Panel2()->isVisible());
    EXPECT_FALSE(window.Panel3()->isVisible());
}

TEST_F(GroupFieldsTest, CtrlZTakesTheAwardBackSoAnotherGroupCanHaveIt)
{
    // Qt does not fire the shortcut of an action that sits only in a hidden menu bar, so this
    // checks that Ctrl+Z works without the bar.
    parts(game).tips.MenuBarVisible = false;
    window.showState();
    QTest::keyClick(&window, Qt::Key_Return);
    QTest::keyClick(&window, Qt::Key_A);
    ASSERT_TRUE(window.ScoreField(1)->isVisible());

    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(game.scoreboard().Scores[1], 0);
    EXPECT_FALSE(window.ScoreField(1)->isVisible());
    // The undo leaves the picture in full view, so B needs no second Return and gets the same 16
    // points.
    QTest::keyClick(&window, Qt::Key_B);
    EXPECT_EQ(game.scoreboard().Scores[2], 16);
    EXPECT_EQ(window.ScoreField(2)->text(), QStringLiteral("B: 16"));
    EXPECT_TRUE(platform.messages.isEmpty());

    // One award, one undo: a second Ctrl+Z finds nothing to take back.
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(game.scoreboard().Scores[2], 0);
    EXPECT_EQ(game.scoreboard().Scores[1], 0);
    // One wave for each of the two awards; the undos add none.
    EXPECT_EQ(platform.waves.size(), 2u);
}

} // namespace
