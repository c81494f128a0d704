#include "presenter/PresenterWindow.h"
#include "FakePlatform.h"
#include "GameTestAccess.h"
#include "ScratchFolder.h"
#include "SeededGame.h"
#include "TwoScreensTest.h"
#include "captions/CaptionFile.h"
#include "game/CoverGeometry.h"
#include "game/Game.h"
#include "game/Scene.h"
#include "game/Unit1.h"
#include "pictures/Unit3.h"
#include "platform/QtPlatform.h"
#include "platform/QuizMasterPlacement.h"
#include "platform/TextFile.h"
#include "presenter/CoverMap.h"
#include "presenter/PresenterPicture.h"
#include "scoring/ClickPanel.h"
#include "scoring/StandingsBoard.h"

#include <QDir>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QColor Orange(255, 128, 0);

// The window as the quiz master sees it on one screen, following a game in sequence order
// through a folder of three pictures, the first with a caption, three groups playing.
class PresenterWindowTest : public testing::Test, protected SeededGame {
protected:
    PresenterWindowTest()
    {
        random.seed(11);
        for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
            folder.addPicture(QString::fromLatin1(name), "BMP", Orange);
        EXPECT_TRUE(
            TextFile::writeLines(CaptionFilePath(folder.pathOf(QStringLiteral("a.bmp"))),
                                 {QStringLiteral("Der Eiffelturm"), QStringLiteral("_Paris")}));
        parts(game).settings.GroupCount = 3;
        parts(game).settings.PictureOrder = 1;
        game.BildLadenNachGbmp(folder.pathOf(QStringLiteral("a.bmp")));
        parts(game).scoreboard.RefreshGroupFields();
        presenter.toggle(QRect(0, 0, 657, 400));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&presenter));
    }

    QString text(QLabel* label) const { return label->text(); }

    // The game's background thread has worked out the next picture, and its notice has
    // reached the window.
    void settle()
    {
        GameTestAccess::preparer(game).waitUntilIdle();
        QCoreApplication::processEvents();
    }

    // For each piece, whether the map shows it covered, read from the map's pixels in the
    // middle of each sector and of the oval.
    std::array<std::uint8_t, CoverTile::Count> mapShowsCovered() const
    {
        const QImage map = presenter.coverMap()->grab().toImage();
        const auto covered = [&map](QPoint p) {
            const QColor c = map.pixelColor(p);
            EXPECT_TRUE(c == CoverMap::CoveredColor || c == CoverMap::OpenColor) << p.x() << p.y();
            return std::uint8_t(c == CoverMap::CoveredColor ? 1 : 0);
        };
        std::array<std::uint8_t, CoverTile::Count> result{};
        result[CoverTile::Oval] = covered(QPoint(map.width() / 2, map.height() / 2));
        for (int k = CoverTile::FirstSector; k <= CoverTile::LastSector; ++k) {
            const QPolygon t = CoverGeometry::Triangle(k, map.width(), map.height());
            // Nearer the border than the centroid, clear of the oval.
            const QPoint p = (t[0] + 4 * t[1] + 4 * t[2]) / 9;
            result[k] = covered(p);
        }
        return result;
    }

    QColor pictureCentre() const
    {
        const QRect shown = presenter.picture()->pictureRect();
        return presenter.picture()->grab().toImage().pixelColor(shown.center());
    }

    int scoreWithoutMark(int group) const { return game.scoreboard().Scores[group]; }

    ScratchFolder folder;
    PresenterWindow presenter{game};
};

TEST_F(PresenterWindowTest, ShowsTheWholePictureAndWhatTheQuizMasterNeedsToKnow)
{
    EXPECT_EQ(presenter.windowTitle(), QStringLiteral("Quiblet – Moderation"));
    EXPECT_EQ(text(presenter.fileLabel()), QStringLiteral("Bild: a.bmp"));
    EXPECT_EQ(text(presenter.folderLabel()),
              QStringLiteral("Ordner: ") + QDir::toNativeSeparators(folder.path()));
    EXPECT_EQ(text(presenter.captionLabel()),
              QStringLiteral("Beschriftung: \nDer Eiffelturm\nParis"));
    EXPECT_EQ(text(presenter.pointsLabel()), QStringLiteral("Punkte: 16"));
    EXPECT_EQ(text(presenter.roundLabel()), QStringLiteral("Runde: 1"));
    settle();
    EXPECT_EQ(text(presenter.nextLabel()), QStringLiteral("Nächstes Bild: b.bmp"));
    for (int i = 1; i <= Scoreboard::MaxGroups; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(presenter.groupButton(i)->isVisible(), i <= 3);
        EXPECT_EQ(presenter.scoreLabel(i)->isVisible(), i <= 3);
    }
    EXPECT_EQ(text(presenter.scoreLabel(2)), QStringLiteral("B: 0"));
    EXPECT_FALSE(presenter.undoButton()->isEnabled());

    EXPECT_EQ(mapShowsCovered(), game.revealState().Covered);
    // The room sees a cover in the middle; the quiz master sees the picture there.
    const QImage& scene = game.scene().SceneBitmap();
    ASSERT_TRUE(game.revealState().Covered[CoverTile::Oval]);
    EXPECT_NE(scene.pixelColor(scene.width() / 2, scene.height() / 2), Orange);
    EXPECT_EQ(pictureCentre(), Orange);
    const QRect shown = presenter.picture()->pictureRect();
    EXPECT_TRUE(shown.width() == presenter.picture()->width() ||
                shown.height() == presenter.picture()->height())
        << "scaled to the window";
}

TEST_F(PresenterWindowTest, AWholeGameRunFromThePresenterWindow)
{
    QTest::keyClick(&presenter, Qt::Key_Space);
    EXPECT_EQ(text(presenter.pointsLabel()), QStringLiteral("Punkte: 15"));
    QTest::mouseClick(presenter.uncoverButton(), Qt::LeftButton);
    EXPECT_EQ(text(presenter.pointsLabel()), QStringLiteral("Punkte: 14"));
    EXPECT_EQ(mapShowsCovered(), game.revealState().Covered);
    int covered = 0;
    for (auto c : parts(game).revealState.Covered)
        covered += c;
    EXPECT_EQ(covered, 14);

    QTest::keyClick(&presenter, Qt::Key_Return);
    EXPECT_FALSE(game.revealState().anyCovered());
    EXPECT_EQ(mapShowsCovered(), game.revealState().Covered);

    QTest::keyClick(&presenter, Qt::Key_A);
    EXPECT_EQ(text(presenter.scoreLabel(1)), QStringLiteral("A: 14") + PresenterWindow::AwardMark);
    EXPECT_TRUE(presenter.undoButton()->isEnabled());
    EXPECT_EQ(platform.waves.size(), 1u);

    // Wrong group: take it back and give it to B.
    QTest::keyClick(&presenter, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(presenter.scoreLabel(1)), QStringLiteral("A: 0"));
    EXPECT_FALSE(presenter.undoButton()->isEnabled());
    QTest::mouseClick(presenter.groupButton(2), Qt::LeftButton);
    EXPECT_EQ(text(presenter.scoreLabel(2)), QStringLiteral("B: 14") + PresenterWindow::AwardMark);
    QTest::mouseClick(presenter.undoButton(), Qt::LeftButton);
    EXPECT_EQ(game.scoreboard().Scores[2], 0);
    QTest::keyClick(&presenter, Qt::Key_B);
    EXPECT_EQ(game.scoreboard().Scores[2], 14);
    EXPECT_TRUE(platform.messages.isEmpty());

    QTest::mouseClick(presenter.nextPictureButton(), Qt::LeftButton);
    EXPECT_EQ(text(presenter.fileLabel()), QStringLiteral("Bild: b.bmp"));
    EXPECT_EQ(text(presenter.captionLabel()), QStringLiteral("Beschriftung: keine"));
    EXPECT_EQ(text(presenter.pointsLabel()), QStringLiteral("Punkte: 16"));
    EXPECT_EQ(text(presenter.roundLabel()), QStringLiteral("Runde: 2"));
    settle();
    EXPECT_EQ(text(presenter.nextLabel()), QStringLiteral("Nächstes Bild: c.bmp"));
    EXPECT_EQ(text(presenter.scoreLabel(2)), QStringLiteral("B: 14")) << "no mark any more";
    EXPECT_FALSE(presenter.undoButton()->isEnabled());
    EXPECT_EQ(mapShowsCovered(), game.revealState().Covered);
    EXPECT_EQ(pictureCentre(), Orange);
}

TEST_F(PresenterWindowTest, LettersAwardAsInTheMainWindow)
{
    QTest::keyClick(&presenter, Qt::Key_C);
    EXPECT_EQ(platform.messages, QStringList{ScoringRules::NotYetFullView});
    EXPECT_TRUE(platform.waves.empty());
    platform.messages.clear();

    QTest::keyClick(&presenter, Qt::Key_Return);
    // A release whose press went elsewhere gives nothing, nor does a hidden group's letter.
    QTest::keyRelease(&presenter, Qt::Key_A);
    QTest::keyClick(&presenter, Qt::Key_D);
    EXPECT_TRUE(platform.waves.empty());
    EXPECT_EQ(game.scoreboard().Scores, (std::array<int, Scoreboard::MaxGroups + 1>{}));

    QTest::keyClick(&presenter, Qt::Key_C);
    QTest::keyClick(&presenter, Qt::Key_A);
    EXPECT_EQ(game.scoreboard().Scores[3], 16);
    EXPECT_EQ(game.scoreboard().Scores[1], 0);
    EXPECT_EQ(platform.waves.size(), 2u);
    EXPECT_EQ(platform.messages, QStringList{ScoringRules::AlreadyAwarded});
}

// The quiz master sees who buzzed in which order with the delays after the first, a light
// per group, and judges with "Falsch" (or Backspace) and "Richtig".
TEST_F(PresenterWindowTest, BuzzOrderLightsAndJudgement)
{
    const auto pressDigit = [this](int key, unsigned long stamp) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        event.setTimestamp(stamp);
        QApplication::sendEvent(&presenter, &event);
    };
    EXPECT_FALSE(presenter.rightButton()->isEnabled());
    EXPECT_FALSE(presenter.wrongButton()->isEnabled());
    EXPECT_EQ(text(presenter.lightLabel(1)),
              PresenterWindow::LightText(static_cast<int>(BuzzRound::Light::Armed)));
    EXPECT_FALSE(presenter.lightLabel(4)->isVisible()) << "group D is not playing";

    QTest::keyClick(&presenter, Qt::Key_Space);
    pressDigit(Qt::Key_3, 2250);
    pressDigit(Qt::Key_1, 2000);
    EXPECT_EQ(text(presenter.buzzOrderLabel()),
              QStringLiteral("Buzzer: A ist dran (15 Punkte)\n1.\u00A0A\u00A0erster   "
                             "2.\u00A0C\u00A0+250\u00A0ms"));
    EXPECT_TRUE(presenter.rightButton()->isEnabled());
    EXPECT_EQ(text(presenter.lightLabel(1)),
              PresenterWindow::LightText(static_cast<int>(BuzzRound::Light::Buzzed)));
    EXPECT_EQ(text(presenter.lightLabel(2)),
              PresenterWindow::LightText(static_cast<int>(BuzzRound::Light::Armed)));

    QTest::keyClick(&presenter, Qt::Key_Backspace);
    EXPECT_EQ(text(presenter.lightLabel(1)),
              PresenterWindow::LightText(static_cast<int>(BuzzRound::Light::LockedOut)));
    EXPECT_EQ(text(presenter.buzzOrderLabel()),
              QStringLiteral("Buzzer: C ist dran (15 Punkte)\n1.\u00A0A\u00A0erster\u00A0falsch   "
                             "2.\u00A0C\u00A0+250\u00A0ms"));

    presenter.rightButton()->click();
    EXPECT_FALSE(game.revealState().anyCovered());
    EXPECT_EQ(game.scoreboard().Scores[3], 15);
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_FALSE(presenter.wrongButton()->isEnabled());
    EXPECT_EQ(text(presenter.lightLabel(2)),
              PresenterWindow::LightText(static_cast<int>(BuzzRound::Light::Off)));
}

// Before the full view a hidden group's letter does nothing, as in the main window: with
// no button to press there is no award to refuse, so no request for the full view either.
TEST_F(PresenterWindowTest, AHiddenGroupsLetterBeforeTheFullViewShowsNoMessage)
{
    ASSERT_FALSE(game.revealState().FullView);
    for (const Qt::Key key : {Qt::Key_D, Qt::Key_J}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        QTest::keyClick(&presenter, key);
        EXPECT_TRUE(platform.messages.isEmpty());
        EXPECT_TRUE(platform.waves.empty());
    }
    EXPECT_EQ(game.scoreboard().Scores, (std::array<int, Scoreboard::MaxGroups + 1>{}));
}

TEST_F(PresenterWindowTest, ClickerKeysUncoverAndF2Closes)
{
    QTest::keyClick(&presenter, Qt::Key_PageDown);
    EXPECT_EQ(game.scoreboard().RemainingPoints, 15);
    QTest::keyClick(&presenter, Qt::Key_F2);
    EXPECT_FALSE(presenter.isVisible());
}

TEST_F(PresenterWindowTest, ShowsTheNextPictureSmallAsItIsWorkedOutAhead)
{
    // Each picture in a colour of its own, so the small view tells them apart.
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    for (int i = 0; i < 3; ++i)
        folder.addPicture(QString(QChar(u'a' + i)) + QStringLiteral(".bmp"), "BMP", colours[i]);
    // Worked out again from the changed files.
    game.showNextPictureAhead(false);
    game.showNextPictureAhead(true);
    const auto viewColour = [this] {
        const QImage view = presenter.nextViewLabel()->pixmap().toImage();
        return view.isNull() ? QColor() : view.pixelColor(view.width() / 2, view.height() / 2);
    };

    QTest::keyClick(&presenter, Qt::Key_Space);
    settle();
    EXPECT_EQ(text(presenter.nextLabel()), QStringLiteral("Nächstes Bild: b.bmp"));
    EXPECT_EQ(viewColour(), QColor(Qt::green));

    // In random order the uncover steps still draw until nothing is covered.
    game.changeSettings([](GameSettings& settings) { settings.PictureOrder = 0; });
    QTest::keyClick(&presenter, Qt::Key_Space);
    settle();
    EXPECT_EQ(text(presenter.nextLabel()), QStringLiteral("Nächstes Bild: zufällig"));
    EXPECT_FALSE(viewColour().isValid()) << "no picture while it is not known";

    QTest::keyClick(&presenter, Qt::Key_Return);
    settle();
    const QString shownNext = text(presenter.nextLabel());
    ASSERT_TRUE(shownNext == QStringLiteral("Nächstes Bild: b.bmp") ||
                shownNext == QStringLiteral("Nächstes Bild: c.bmp"))
        << shownNext.toStdString();
    const QColor shownColour = viewColour();
    EXPECT_TRUE(shownColour.isValid());

    // The step loads what was shown as next.
    QTest::keyClick(&presenter, Qt::Key_Space);
    EXPECT_EQ(QStringLiteral("Nächstes Bild: ") + text(presenter.fileLabel()).mid(6), shownNext);
    EXPECT_EQ(pictureCentre(), shownColour);
    EXPECT_EQ(GameTestAccess::preparer(game).handedOver(), 1);
}

TEST_F(PresenterWindowTest, RandomOrderAndNoPictureHaveNoNextName)
{
    parts(game).settings.PictureOrder = 0;
    presenter.showState();
    EXPECT_EQ(text(presenter.nextLabel()), QStringLiteral("Nächstes Bild: zufällig"));

    parts(game).settings.PictureOrder = 1;
    parts(game).settings.CurrentPicturePath =
        folder.pathOf(QStringLiteral("zz__________zz________zz.jpg"));
    presenter.showState();
    EXPECT_EQ(text(presenter.fileLabel()), QStringLiteral("Bild: –"));
    EXPECT_EQ(text(presenter.captionLabel()), QStringLiteral("Beschriftung: keine"));
    EXPECT_EQ(text(presenter.nextLabel()), QStringLiteral("Nächstes Bild: a.bmp"));

    parts(game).settings.CurrentPicturePath.clear();
    presenter.showState();
    EXPECT_EQ(text(presenter.fileLabel()), QStringLiteral("Bild: –"));
    EXPECT_EQ(text(presenter.folderLabel()), QStringLiteral("Ordner: –"));
    EXPECT_EQ(text(presenter.nextLabel()), QStringLiteral("Nächstes Bild: –"));
}

TEST_F(PresenterWindowTest, PlayingWithoutGroupsLeavesNoAwardButtons)
{
    parts(game).settings.GroupCount = 0;
    parts(game).scoreboard.RefreshGroupFields();
    presenter.showState();
    for (int i = 1; i <= Scoreboard::MaxGroups; ++i) {
        EXPECT_FALSE(presenter.groupButton(i)->isVisible()) << i;
        EXPECT_FALSE(presenter.scoreLabel(i)->isVisible()) << i;
    }
}

// The main window opens and closes the presenter window with F2 and its menu entry; both
// windows take an award back with Ctrl+Z, and the presenter window follows the main one.
class MainWindowWithPresenterTest : public PresenterWindowTest {
protected:
    MainWindowWithPresenterTest()
    {
        presenter.hide();
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        EXPECT_TRUE(QTest::qWaitFor([this] { return window.GroupButton(1) != nullptr; }));
    }

    TForm1 window{game};
};

TEST_F(MainWindowWithPresenterTest, F2OpensAndClosesTheWindowThatFollowsTheGame)
{
    EXPECT_EQ(window.presenterWindow(), nullptr) << "never opened by the game itself";
    platform.yesNoAnswers = {true, true};
    QTest::keyClick(&window, Qt::Key_F2);
    PresenterWindow* opened = window.presenterWindow();
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(opened));
    EXPECT_EQ(opened->windowTitle(), QStringLiteral("Quiblet – Moderation"));
    EXPECT_TRUE(opened->isWindow());

    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_EQ(text(opened->pointsLabel()), QStringLiteral("Punkte: 15"));
    QTest::keyClick(&window, Qt::Key_Return);
    QTest::keyClick(&window, Qt::Key_B);
    EXPECT_EQ(text(opened->scoreLabel(2)), QStringLiteral("B: 15") + PresenterWindow::AwardMark);
    QTest::keyClick(&window, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(text(opened->scoreLabel(2)), QStringLiteral("B: 0"));
    EXPECT_FALSE(window.ScoreField(2)->isVisible());

    QTest::keyClick(&window, Qt::Key_F2);
    EXPECT_FALSE(opened->isVisible());
    for (QAction* top : window.MainMenu1()->actions()) {
        if (top->text() != QStringLiteral("Aktionen"))
            continue;
        for (QAction* entry : top->menu()->actions()) {
            if (entry->text() == QStringLiteral("Moderation"))
                entry->trigger();
        }
    }
    EXPECT_TRUE(opened->isVisible());
    EXPECT_EQ(window.presenterWindow(), opened);
}

// With one screen the quiz master's window would lie over the room's view: F2 asks first,
// "Nein" by default, and the answer is not remembered. Closing it asks nothing.
TEST_F(MainWindowWithPresenterTest, F2OnOneScreenAsksBeforeCoveringTheRoomsView)
{
    QTest::keyClick(&window, Qt::Key_F2);
    EXPECT_EQ(platform.questions, QStringList{TForm1::PresenterOverRoomQuestion});
    ASSERT_NE(window.presenterWindow(), nullptr);
    EXPECT_FALSE(window.presenterWindow()->isVisible()) << "no answer counts as No";

    platform.yesNoAnswers = {true};
    QTest::keyClick(&window, Qt::Key_F2);
    EXPECT_TRUE(window.presenterWindow()->isVisible());
    window.Moderation1Click();
    EXPECT_FALSE(window.presenterWindow()->isVisible());
    EXPECT_EQ(platform.questions.size(), 2) << "closing asks nothing";
}

// With a second screen the room may look at either while the game fills neither, as after
// every start: F2 asks whether the game goes full screen on the other screen first, "Nein"
// by default, which opens nothing and moves nothing. Once the game fills its screen, F2
// opens the quiz master's window unasked.
TEST_F(MainWindowWithPresenterTest, F2WithTwoScreensAsksUnlessTheGameFillsItsScreen)
{
    platform.screenList.push_back(FakePlatform::plainScreen(QRect(1920, 0, 1280, 800)));
    const QRect frame = window.frameGeometry();
    QTest::keyClick(&window, Qt::Key_F2);
    EXPECT_EQ(platform.questions,
              QStringList{TForm1::PresenterBesideGameQuestion(QStringLiteral("Bildschirm 2"),
                                                              QStringLiteral("Bildschirm 1"))});
    ASSERT_NE(window.presenterWindow(), nullptr);
    EXPECT_FALSE(window.presenterWindow()->isVisible()) << "no answer counts as No";
    EXPECT_FALSE(window.isFullScreen());
    EXPECT_EQ(window.frameGeometry(), frame);

    platform.yesNoAnswers = {true};
    window.Moderation1Click();
    EXPECT_TRUE(window.presenterWindow()->isVisible());
    EXPECT_TRUE(window.isFullScreen());
    window.Moderation1Click();
    EXPECT_FALSE(window.presenterWindow()->isVisible());

    window.Moderation1Click();
    EXPECT_TRUE(window.presenterWindow()->isVisible());
    EXPECT_EQ(platform.questions.size(), 2) << "beside a game that fills its screen, unasked";
}

// Everything the quiz master's window raises opens over it: each message, question and
// input dialog of its actions has it as the acting window, and none is left acting after.
TEST_F(MainWindowWithPresenterTest, MessagesOfThePresentersActionsOpenOverIt)
{
    platform.yesNoAnswers = {true};
    window.Moderation1Click();
    PresenterWindow* opened = window.presenterWindow();
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(platform.quizMasterWindow, opened);
    platform.dialogOwners.clear();

    opened->GroupButtonClick(1); // before the full view: a message
    opened->ScoreClick(2);       // the score correction's input dialog
    QTest::mouseClick(opened->newGameButton(), Qt::LeftButton); // "Neues Spiel" asks
    ASSERT_EQ(platform.dialogOwners.size(), 3u);
    for (const QWidget* owner : platform.dialogOwners)
        EXPECT_EQ(owner, opened);
    EXPECT_EQ(platform.actingWindow, nullptr);

    // From the main window, messages stay the main window's.
    platform.dialogOwners.clear();
    window.BGruppeClick(window.GroupButton(1));
    ASSERT_EQ(platform.dialogOwners.size(), 1u);
    EXPECT_EQ(platform.dialogOwners.front(), nullptr);
}

// The presenter's buttons and keys for what belongs to the main window: the standings, full
// screen, the black screen; and the score correction and a new game, as on the main window.
TEST_F(MainWindowWithPresenterTest, ThePresenterRunsTheMainWindowsViews)
{
    platform.yesNoAnswers = {true};
    window.Moderation1Click();
    PresenterWindow* opened = window.presenterWindow();
    ASSERT_NE(opened, nullptr);
    opened->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(opened));

    QTest::mouseClick(opened->standingsButton(), Qt::LeftButton);
    EXPECT_TRUE(window.standingsBoard()->isVisible());
    QTest::keyClick(opened, Qt::Key_F3);
    EXPECT_FALSE(window.standingsBoard()->isVisible());

    QTest::mouseClick(opened->fullScreenButton(), Qt::LeftButton);
    EXPECT_TRUE(window.windowState() & Qt::WindowFullScreen);
    QTest::keyClick(opened, Qt::Key_F11);
    EXPECT_FALSE(window.windowState() & Qt::WindowFullScreen);
    QTest::keyClick(opened, Qt::Key_F5);
    EXPECT_TRUE(window.windowState() & Qt::WindowFullScreen);
    QTest::keyClick(opened, Qt::Key_F5);

    QTest::keyClick(opened, Qt::Key_Period);
    EXPECT_TRUE(window.showsBlackScreen());
    QTest::keyClick(opened, Qt::Key_Period);
    EXPECT_FALSE(window.showsBlackScreen());

    platform.inputAnswers = {QStringLiteral("7")};
    opened->ScoreClick(2);
    EXPECT_EQ(game.scoreboard().Scores[2], 7);
    platform.yesNoAnswers = {true};
    QTest::mouseClick(opened->newGameButton(), Qt::LeftButton);
    EXPECT_EQ(game.scoreboard().Scores[2], 0);
    EXPECT_EQ(game.scoreboard().Round, 0);
}

// While the room's screen is black the quiz master's window says so over its picture, without
// moving anything; a click on the black screen only brings the picture back.
TEST_F(MainWindowWithPresenterTest, TheQuizMasterSeesThatTheRoomsScreenIsBlack)
{
    platform.yesNoAnswers = {true};
    window.Moderation1Click();
    PresenterWindow* opened = window.presenterWindow();
    ASSERT_NE(opened, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(opened));
    const QSize size = opened->size();
    const int smallest = opened->minimumSizeHint().width();
    EXPECT_FALSE(opened->blackScreenLabel()->isVisible());

    opened->BlackScreenKey();
    EXPECT_TRUE(window.showsBlackScreen());
    QLabel* notice = opened->blackScreenLabel();
    ASSERT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), QStringLiteral("Beamer schwarz – der Saal sieht nichts"));
    EXPECT_EQ(notice->parentWidget(), opened->picture());
    EXPECT_EQ(notice->width(), opened->picture()->width());
    EXPECT_GE(notice->fontMetrics().horizontalAdvance(notice->text()), 100);
    EXPECT_EQ(opened->size(), size);
    EXPECT_EQ(opened->minimumSizeHint().width(), smallest);

    const auto covered = game.revealState().Covered;
    QTest::mouseClick(window.centralWidget(), Qt::LeftButton, {}, QPoint(300, 160));
    EXPECT_FALSE(window.showsBlackScreen());
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(game.revealState().Covered, covered);
    EXPECT_EQ(game.scoreboard().RemainingPoints, 16);
}

// Names and captions are plain text, and however long they are the window keeps its size:
// the name is cut with "…" (whole in its tooltip), the caption to the room it has.
TEST_F(PresenterWindowTest, NamesAndCaptionsAreTextAndNeverGrowTheWindow)
{
    const QString hostile = QStringLiteral("10_<img src=geheim.png width=600><h1>Gross.bmp");
    folder.addPicture(hostile, "BMP", Orange);
    QStringList caption;
    for (int i = 0; i < 5000; ++i)
        caption << QStringLiteral("<b>Zeile %1</b> mit etwas Text").arg(i);
    ASSERT_TRUE(TextFile::writeLines(CaptionFilePath(folder.pathOf(hostile)), caption));
    presenter.resize(700, 500);
    QCoreApplication::processEvents();
    const QSize size = presenter.size();

    game.BildLadenNachGbmp(folder.pathOf(hostile));
    QCoreApplication::processEvents();
    EXPECT_EQ(presenter.size(), size);
    for (QLabel* label : {presenter.fileLabel(), presenter.folderLabel(), presenter.captionLabel(),
                          presenter.scoreLabel(1)})
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(presenter.fileLabel()->toolTip(), QStringLiteral("Bild: ") + hostile);
    const QString shown = presenter.fileLabel()->text();
    EXPECT_TRUE(shown == presenter.fileLabel()->toolTip() || shown.contains(QStringLiteral("…")));
    EXPECT_LE(presenter.fileLabel()->fontMetrics().horizontalAdvance(shown),
              presenter.fileLabel()->width());
    EXPECT_TRUE(presenter.captionLabel()->text().startsWith(
        QStringLiteral("Beschriftung: \n<b>Zeile 0</b> mit etwas Text")));
    EXPECT_LT(presenter.captionLabel()->text().size(), 2000);

    // The quiz master's own size stays too.
    presenter.resize(900, 600);
    game.uncoverStep();
    // Also once the next picture shows small.
    settle();
    EXPECT_EQ(presenter.size(), QSize(900, 600));
}

// The longest names a folder can hold (255 bytes) in every place the window names a file or
// folder: each is cut with "…" and none makes the window wider, not even its smallest size.
TEST_F(PresenterWindowTest, TheLongestNamesNeverWidenTheWindow)
{
    // Right after "a.bmp" in sequence order.
    const QString longName = QStringLiteral("a") + QString(250, u'x') + QStringLiteral(".bmp");
    ASSERT_EQ(longName.toUtf8().size(), 255);
    const QString longFolder = folder.addFolder(QString(255, u'o')) + u'/';
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Orange);
    ASSERT_TRUE(picture.save(longFolder + QStringLiteral("a.bmp"), "BMP"));
    folder.addPicture(longName, "BMP", Orange);
    presenter.resize(900, 600);
    settle();
    const int smallest = presenter.minimumSizeHint().width();

    struct Case {
        const char* name;
        QString picture;
        QLabel* label;
        QString shows;
    };
    const Case cases[] = {
        {"the next picture", folder.pathOf(QStringLiteral("a.bmp")), presenter.nextLabel(),
         QStringLiteral("Nächstes Bild: ") + longName},
        {"the picture", folder.pathOf(longName), presenter.fileLabel(),
         QStringLiteral("Bild: ") + longName},
        {"the folder", longFolder + QStringLiteral("a.bmp"), presenter.folderLabel(),
         QStringLiteral("Ordner: ") + QDir::toNativeSeparators(longFolder)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.BildLadenNachGbmp(c.picture);
        settle();
        EXPECT_EQ(c.label->toolTip(), c.shows);
        EXPECT_TRUE(c.label->text().contains(QStringLiteral("…"))) << c.label->text().toStdString();
        EXPECT_LE(c.label->fontMetrics().horizontalAdvance(c.label->text()), c.label->width());
        EXPECT_EQ(presenter.minimumSizeHint().width(), smallest);
        EXPECT_EQ(presenter.size(), QSize(900, 600));
    }
}

class PresenterTwoScreensTest : public TwoScreensTest {
protected:
    static QScreen* screenAt(const QRect& frame)
    {
        return QGuiApplication::screenAt(frame.center());
    }

    // Answers the next question with that button once it shows, and keeps its text.
    void answerNextQuestion(QMessageBox::StandardButton answer, int tries = 500)
    {
        QTimer::singleShot(10, [this, answer, tries] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                if (tries > 0)
                    answerNextQuestion(answer, tries - 1);
                return;
            }
            asked << box->text();
            box->button(answer)->click();
        });
    }

    QtPlatform platform;
    Random random;
    Game game{platform, random};
    QStringList asked;
};

// As after every start, the game's window shows on one screen, not full screen: F2 asks, and
// "Nein" opens nothing. "Ja" puts the game full screen on the other screen and the quiz
// master's window where the game was. Beside a game that fills its screen F2 asks nothing.
TEST_F(PresenterTwoScreensTest, OpensBesideAGameThatFillsItsScreenOrAsks)
{
    const std::vector<Platform::Screen> screens = platform.screens();
    ASSERT_EQ(screens.size(), 2u);
    const QRect areas[] = {screens[0].available, screens[1].available};
    EXPECT_EQ(areas[0], QGuiApplication::primaryScreen()->availableGeometry());
    const QRect saal(0, 0, 1024, 768);
    const QRect pult(1024, 0, 1280, 800);
    EXPECT_TRUE((areas[0] == saal && areas[1] == pult) || (areas[0] == pult && areas[1] == saal));

    TForm1 window{game};
    platform.setDialogParent(&window);
    window.move(100, 100);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(screenAt(window.frameGeometry())->geometry(), saal);

    answerNextQuestion(QMessageBox::No);
    window.Moderation1Click();
    EXPECT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.value(0).contains(QStringLiteral("Spiel im Vollbild auf „")));
    PresenterWindow* presenter = window.presenterWindow();
    ASSERT_NE(presenter, nullptr);
    EXPECT_FALSE(presenter->isVisible());
    EXPECT_FALSE(window.isFullScreen());

    // Maximised, as the game's window opens.
    window.showMaximized();
    EXPECT_TRUE(QTest::qWaitFor([&window] { return window.isMaximized(); }));
    answerNextQuestion(QMessageBox::Yes);
    window.Moderation1Click();
    EXPECT_EQ(asked.size(), 2);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(presenter));
    EXPECT_TRUE(window.isFullScreen());
    EXPECT_EQ(window.screen()->geometry(), pult);
    EXPECT_EQ(window.frameGeometry(), pult);
    EXPECT_EQ(presenter->screen()->geometry(), saal);
    EXPECT_TRUE(saal.contains(presenter->frameGeometry()));

    // Closing asks nothing; beside the game that now fills its screen, F2 opens unasked.
    window.Moderation1Click();
    EXPECT_FALSE(presenter->isVisible());
    window.Moderation1Click();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(presenter));
    EXPECT_EQ(presenter->screen()->geometry(), saal);
    EXPECT_EQ(asked.size(), 2);
    window.Moderation1Click();
}

// The main window on the room's screen, the quiz master's on the other: every message and
// dialog opens over the quiz master's window, and the windows for the quiz master alone on
// its screen. On one screen together, they open over the main window as ever.
TEST_F(PresenterTwoScreensTest, DialogsOpenOverTheQuizMastersWindowOnItsScreen)
{
    const QRect saal(0, 0, 1024, 768);
    const QRect pult(1024, 0, 1280, 800);
    TForm1 window{game};
    platform.setDialogParent(&window);
    platform.setMainWindow(&window);
    window.move(100, 100);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(platform.dialogParent(), &window);
    EXPECT_EQ(platform.quizMasterArea(), std::nullopt);
    window.FullScreenOn(saal);

    window.Moderation1Click();
    PresenterWindow* presenter = window.presenterWindow();
    ASSERT_NE(presenter, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(presenter));
    ASSERT_EQ(presenter->screen()->geometry(), pult);
    EXPECT_EQ(platform.dialogParent(), presenter);
    ASSERT_TRUE(platform.quizMasterArea().has_value());
    EXPECT_TRUE(pult.contains(*platform.quizMasterArea()));

    // The cut-out window, which tells the open pieces, stands in the quiz master's corner.
    TForm3 cutOut(game);
    window.setOtherWindows(nullptr, &cutOut, nullptr);
    window.BspeichernClick();
    EXPECT_TRUE(pult.contains(cutOut.pos()));
    cutOut.hide();

    // An action of a window names that window for its own messages.
    {
        const ActingWindow acting(platform, &window);
        EXPECT_EQ(platform.dialogParent(), &window);
    }
    EXPECT_EQ(platform.dialogParent(), presenter);

    // Both on the room's screen: the main window's again.
    presenter->hide();
    presenter->setWindowState(Qt::WindowNoState);
    presenter->setGeometry(200, 200, 600, 400);
    presenter->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(presenter));
    ASSERT_EQ(presenter->screen()->geometry(), saal);
    EXPECT_EQ(platform.dialogParent(), &window);
    EXPECT_EQ(platform.quizMasterArea(), std::nullopt);
}

} // namespace
