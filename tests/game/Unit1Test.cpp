#include "game/Unit1.h"
#include "FakePlatform.h"
#include "LoadedPicture.h"
#include "PlainPicture.h"
#include "SeededGame.h"
#include "game/Game.h"
#include "game/PictureArea.h"
#include "scoring/StandingsBoard.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class Unit1Test : public testing::Test, protected SeededGame {
protected:
    Unit1Test()
    {
        random.seed(7);
        loadPlainPicture(game, folder, 80, 60, Qt::darkGreen);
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
        for (auto c : game.revealState().Covered)
            covered += c;
        return covered;
    }

    ScratchFolder folder;
    TForm1 window{game};
};

TEST_F(Unit1Test, WindowAsDesigned)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Quiblet"));
    // The designed 657 x 321, three pixels higher so that the tenth score field fits.
    EXPECT_EQ(window.centralWidget()->size(), QSize(657, 324));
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
    parts(game).tips.StartTipVisible = true;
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
    parts(game).tips.MenuBarVisible = false;
    window.showState();
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_EQ(coveredCount(), 0);
    EXPECT_TRUE(game.revealState().FullView);
    EXPECT_EQ(game.scoreboard().RemainingPoints, 16);
}

TEST_F(Unit1Test, EscBringsBackTheMenuBarAndHidesTheHint)
{
    parts(game).tips.MenuBarVisible = false;
    parts(game).tips.MenuHintVisible = true;
    window.showState();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(menuBarVisible());
    EXPECT_FALSE(window.Label4()->isVisible());

    // With the menu bar already visible only the hint goes.
    parts(game).tips.MenuHintVisible = true;
    window.showState();
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(menuBarVisible());
    EXPECT_FALSE(window.Label4()->isVisible());
}

// Letters award on their release, exactly as the group's button does, and only while it
// shows: with three groups and the full view, A and C award, D, J and K do not.
TEST_F(Unit1Test, LettersAwardOnlyTheGroupsWhoseButtonsShow)
{
    parts(game).settings.GroupCount = 3;
    parts(game).scoreboard.RefreshGroupFields();
    game.fullView();
    QTest::qWait(20); // the first paint creates the group buttons
    ASSERT_NE(window.GroupButton(1), nullptr);
    struct Case {
        Qt::Key key;
        int group; // 0: nothing happens
    };
    for (const Case c : {Case{Qt::Key_D, 0}, Case{Qt::Key_J, 0}, Case{Qt::Key_K, 0},
                         Case{Qt::Key_A, 1}, Case{Qt::Key_C, 3}}) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        const auto waves = platform.waves.size();
        const auto scores = parts(game).scoreboard.Scores;
        parts(game).scoreboard.AwardedPictures.clear();
        QTest::keyClick(&window, c.key);
        EXPECT_EQ(platform.waves.size(), waves + (c.group ? 1 : 0));
        for (int group = 1; group <= 3; ++group)
            EXPECT_EQ(game.scoreboard().Scores[group] - scores[group], group == c.group ? 16 : 0)
                << "group " << group;
    }
    EXPECT_TRUE(platform.messages.isEmpty());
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
        GameTestAccess::ResetReveal(game);
        ASSERT_EQ(coveredCount(), 16);
        QTest::keyClick(&window, c.key);
        EXPECT_EQ(coveredCount(), c.covered);
        // One step costs one point, as Space does.
        EXPECT_EQ(game.scoreboard().RemainingPoints, c.covered);
        parts(game).scoreboard.NextRound();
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
    parts(game).tips.StartTipVisible = true;
    parts(game).tips.MenuHintVisible = false;
    parts(game).settings.ShowTips = true;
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
        // The picture area is the whole screen: no menu bar, not even its empty strip.
        EXPECT_FALSE(window.MainMenu1()->isVisible());
        EXPECT_EQ(window.centralWidget()->geometry(), QRect(QPoint(0, 0), window.size()));

        QTest::keyClick(&window, key);
        QTest::qWait(20);
        EXPECT_FALSE(window.isFullScreen());
        EXPECT_TRUE(window.isMaximized());
        EXPECT_EQ(window.geometry(), maximised);
        EXPECT_TRUE(window.MainMenu1()->isVisible());
    }
    // Neither key touches the game.
    EXPECT_EQ(coveredCount(), 16);
    EXPECT_EQ(game.scoreboard().RemainingPoints, 16);
}

// In full screen Esc leaves it, as presentation programs do, and the menu bar is back as
// Esc always brings it: entries shown, hint hidden.
TEST_F(Unit1Test, EscLeavesFullScreenAndBringsTheMenuBarBack)
{
    QTest::keyClick(&window, Qt::Key_F11);
    QTest::qWait(20);
    ASSERT_TRUE(window.isFullScreen());
    parts(game).tips.MenuBarVisible = false;
    parts(game).tips.MenuHintVisible = true;
    window.showState();
    QTest::keyClick(&window, Qt::Key_Escape);
    QTest::qWait(20);
    EXPECT_FALSE(window.isFullScreen());
    EXPECT_TRUE(window.MainMenu1()->isVisible());
    EXPECT_TRUE(menuBarVisible());
    EXPECT_FALSE(window.Label4()->isVisible());
    EXPECT_EQ(coveredCount(), 16);
}

// "." blanks the room's screen and brings it back; the game does not change, and the
// standings (F3) still show over the black screen.
TEST_F(Unit1Test, PeriodBlanksTheScreenAndBack)
{
    const QImage before = window.grab().toImage();
    QTest::keyClick(&window, Qt::Key_Period);
    ASSERT_TRUE(window.showsBlackScreen());
    const QImage black = window.centralWidget()->grab().toImage();
    for (const QPoint p : {QPoint(5, 30), QPoint(40, 40), QPoint(300, 160), QPoint(650, 300)})
        EXPECT_EQ(black.pixelColor(p), QColor(Qt::black)) << p.x() << ", " << p.y();
    EXPECT_EQ(coveredCount(), 16);
    EXPECT_EQ(game.scoreboard().RemainingPoints, 16);

    QTest::keyClick(&window, Qt::Key_F3);
    EXPECT_TRUE(window.standingsBoard()->isVisible());
    QTest::keyClick(&window, Qt::Key_F3);
    EXPECT_FALSE(window.standingsBoard()->isVisible());
    EXPECT_TRUE(window.showsBlackScreen());

    QTest::keyClick(&window, Qt::Key_Period);
    EXPECT_FALSE(window.showsBlackScreen());
    EXPECT_EQ(window.grab().toImage(), before);
}

// "Aktionen" names full screen and the undo with their keys, beside "Moderation" and
// "Spielstand".
TEST_F(Unit1Test, TheActionsMenuNamesFullScreenAndUndo)
{
    QMenu* actions = nullptr;
    for (QAction* top : window.MainMenu1()->actions())
        if (top->text() == QStringLiteral("Aktionen"))
            actions = top->menu();
    ASSERT_NE(actions, nullptr);
    QStringList entries;
    for (QAction* entry : actions->actions())
        entries << entry->text() + u'|' + entry->shortcut().toString();
    EXPECT_TRUE(entries.contains(QStringLiteral("Moderation|F2")));
    EXPECT_TRUE(entries.contains(QStringLiteral("Spielstand|F3")));
    EXPECT_TRUE(entries.contains(QStringLiteral("Ganzer Bildschirm|F11")));
    EXPECT_TRUE(entries.contains(QStringLiteral("Vergabe zurücknehmen|Ctrl+Z")));
}

TEST_F(Unit1Test, F11HeldDownSwitchesOnce)
{
    QTest::simulateEvent(&window, true, Qt::Key_F11, {}, QString(), false);
    QTest::simulateEvent(&window, true, Qt::Key_F11, {}, QString(), true);
    QTest::simulateEvent(&window, false, Qt::Key_F11, {}, QString(), false);
    QTest::qWait(20);
    EXPECT_TRUE(window.isFullScreen());
}

// Enter acts on its press (the menu shortcut) and again on its release.
TEST_F(Unit1Test, EnterGivesTheFullViewOnItsReleaseToo)
{
    QTest::keyPress(&window, Qt::Key_Return);
    EXPECT_EQ(coveredCount(), 0);
    GameTestAccess::ResetReveal(game);
    ASSERT_EQ(coveredCount(), 16);
    QTest::keyRelease(&window, Qt::Key_Return);
    EXPECT_EQ(coveredCount(), 0);
    EXPECT_TRUE(game.revealState().FullView);
}

// What each key's release does in the main window, to tell whether it acted.
struct KeyCase {
    const char* name;
    Qt::Key key;
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.name;
}

class Unit1KeyReleaseTest : public Unit1Test, public testing::WithParamInterface<KeyCase> {
protected:
    Unit1KeyReleaseTest()
    {
        parts(game).settings.GroupCount = 3;
        parts(game).scoreboard.RefreshGroupFields();
        parts(game).tips.MenuBarVisible = false;
        parts(game).tips.MenuHintVisible = true;
        window.showState();
        QTest::qWait(20); // the first paint creates the group buttons
    }

    // Covers the picture again, ends its full view and hides the menu bar, undoing what a
    // key may have done.
    void coverAgain()
    {
        GameTestAccess::ResetReveal(game);
        parts(game).revealState.FullView = false;
        parts(game).tips.MenuBarVisible = false;
        parts(game).tips.MenuHintVisible = true;
        window.showState();
    }

    // Nothing the key could do has happened: cover, scores, chord, menu bar, hint.
    void expectNothingHappened()
    {
        EXPECT_EQ(coveredCount(), 16);
        EXPECT_FALSE(game.revealState().FullView);
        EXPECT_TRUE(platform.waves.empty());
        EXPECT_TRUE(platform.messages.isEmpty());
        EXPECT_FALSE(menuBarVisible());
        EXPECT_TRUE(window.Label4()->isVisible());
    }
};

// A dialog closed by a key press hands that key's release to the main window; the
// release must not show the picture, award or bring back the menu bar.
TEST_P(Unit1KeyReleaseTest, AReleaseWhosePressWentToADialogDoesNothing)
{
    QDialog dialog(&window);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    // Enter and Esc close any dialog; a letter closes this one as a mnemonic would.
    auto* letterCloses = new QShortcut(QKeySequence(Qt::Key_A), &dialog);
    QObject::connect(letterCloses, &QShortcut::activated, &dialog, &QDialog::reject);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    QTest::keyPress(&dialog, GetParam().key);
    EXPECT_FALSE(dialog.isVisible()) << "the press closed the dialog";
    QTest::keyRelease(&window, GetParam().key);
    expectNothingHappened();
}

TEST_P(Unit1KeyReleaseTest, AReleaseWithoutAnyPressDoesNothing)
{
    QTest::keyRelease(&window, GetParam().key);
    expectNothingHappened();
}

// A key pressed in the window acts on its one real release; the auto-repeated releases
// that holding it down sends before do nothing.
TEST_P(Unit1KeyReleaseTest, APressInTheWindowLetsOnlyItsRealReleaseAct)
{
    const Qt::Key key = GetParam().key;
    game.fullView(); // the letters need it; Enter then shows the same again
    QTest::keyPress(&window, key);
    coverAgain(); // undo what the press itself did

    QKeyEvent repeatedRelease(QEvent::KeyRelease, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&window, &repeatedRelease);
    expectNothingHappened();

    QTest::keyRelease(&window, key);
    switch (key) {
    case Qt::Key_Return:
        EXPECT_EQ(coveredCount(), 0);
        break;
    case Qt::Key_Escape:
        EXPECT_TRUE(menuBarVisible());
        EXPECT_FALSE(window.Label4()->isVisible());
        break;
    default: // a letter: the full view has ended, so the award is refused
        EXPECT_EQ(platform.messages, QStringList{ScoringRules::NotYetFullView});
        break;
    }
    // The release used up the press: a second release does nothing more.
    platform.messages.clear();
    coverAgain();
    QTest::keyRelease(&window, key);
    expectNothingHappened();
}

// Keys from the window system reach the window first and its widgets after; a key pressed
// and released there acts as one pressed and released on the widgets.
TEST_P(Unit1KeyReleaseTest, AKeyFromTheWindowSystemActsOnItsRelease)
{
    const Qt::Key key = GetParam().key;
    QTest::keyPress(window.windowHandle(), key);
    coverAgain(); // undo what the press itself did
    QTest::keyRelease(window.windowHandle(), key);
    switch (key) {
    case Qt::Key_Return:
        EXPECT_EQ(coveredCount(), 0);
        break;
    case Qt::Key_Escape:
        EXPECT_TRUE(menuBarVisible());
        break;
    default:
        EXPECT_EQ(platform.messages, QStringList{ScoringRules::NotYetFullView});
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, Unit1KeyReleaseTest,
                         testing::Values(KeyCase{"Enter", Qt::Key_Return},
                                         KeyCase{"Esc", Qt::Key_Escape},
                                         KeyCase{"LetterA", Qt::Key_A}),
                         [](const auto& info) { return std::string(info.param.name); });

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

// The right button only opens the picture's pop-up menu, short or held long: no piece
// opens, and at the full view the picture on screen stays (no next picture), so the caption
// editor the menu opens edits the picture the room sees. On the background it does nothing.
TEST_F(Unit1Test, ARightClickOnlyOpensThePicturesMenu)
{
    struct Case {
        const char* where;
        int heldMs;
        bool fullView;
    };
    for (const Case c : {Case{"picture", 100, false}, Case{"picture", 900, false},
                         Case{"picture", 100, true}, Case{"background", 100, false},
                         Case{"background", 900, false}, Case{"background", 100, true}}) {
        SCOPED_TRACE(testing::Message() << c.where << ", held " << c.heldMs << " ms"
                                        << (c.fullView ? ", at the full view" : ""));
        GameTestAccess::ResetReveal(game);
        if (c.fullView)
            game.fullView();
        const int covered = coveredCount();
        const bool fullView = game.revealState().FullView;
        const int round = game.scoreboard().Round;
        const QString picture = game.settings().CurrentPicturePath;
        const bool onPicture = std::string(c.where) == "picture";
        QWidget* target =
            onPicture ? static_cast<QWidget*>(window.Image1()) : window.centralWidget();
        const QPoint at = onPicture ? QPoint(10, 10) : QPoint(600, 300);
        bool popupShown = false;
        QTimer::singleShot(50, [&popupShown] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                popupShown = true;
                popup->close();
            }
        });
        platform.nowMs = 40'000'000;
        QTest::mousePress(target, Qt::RightButton, {}, at);
        platform.nowMs += c.heldMs;
        QTest::mouseRelease(target, Qt::RightButton, {}, at);
        EXPECT_EQ(coveredCount(), covered);
        EXPECT_EQ(game.revealState().FullView, fullView);
        EXPECT_EQ(game.scoreboard().Round, round);
        EXPECT_EQ(game.settings().CurrentPicturePath, picture);
        EXPECT_EQ(popupShown, onPicture) << "the picture's pop-up menu";
        QTest::qWait(60);
    }
}

// A double click arrives as press, release, press, double click, release: two short
// clicks, two uncover steps, on the picture and on the background alike.
TEST_F(Unit1Test, ADoubleClickCountsAsTwoShortClicks)
{
    for (QWidget* target : {static_cast<QWidget*>(window.Image1()), window.centralWidget()}) {
        SCOPED_TRACE(target == window.Image1() ? "picture" : "background");
        GameTestAccess::ResetReveal(game);
        const QPoint at = target == window.Image1() ? QPoint(10, 10) : QPoint(600, 300);
        platform.nowMs = 50'000'000;
        QTest::mousePress(target, Qt::LeftButton, {}, at);
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
        QTest::mousePress(target, Qt::LeftButton, {}, at);
        QTest::mouseDClick(target, Qt::LeftButton, {}, at);
        platform.nowMs += 100;
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
        EXPECT_EQ(coveredCount(), 14);
    }
}

TEST_F(Unit1Test, ClickOnTheBackgroundCountsClickOnATipLabelDoesNot)
{
    platform.nowMs = 1'000'000;
    parts(game).tips.MenuHintVisible = true;
    window.showState();
    QTest::mouseClick(window.Label4(), Qt::LeftButton);
    EXPECT_EQ(coveredCount(), 16);

    QTest::mouseClick(window.centralWidget(), Qt::LeftButton, {}, QPoint(600, 300));
    EXPECT_EQ(coveredCount(), 15);
}

} // namespace
