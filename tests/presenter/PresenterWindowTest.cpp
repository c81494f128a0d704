#include "presenter/PresenterWindow.h"
#include "FakePlatform.h"
#include "GameTestAccess.h"
#include "ScratchFolder.h"
#include "captions/CaptionFile.h"
#include "game/CoverGeometry.h"
#include "game/Game.h"
#include "game/Scene.h"
#include "game/Unit1.h"
#include "platform/QtPlatform.h"
#include "platform/TextFile.h"
#include "presenter/CoverMap.h"
#include "presenter/PresenterPicture.h"
#include "scoring/ClickPanel.h"

#include <QDir>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QColor Orange(255, 128, 0);

// The window as the quiz master sees it on one screen, following a game in sequence order
// through a folder of three pictures, the first with a caption, three groups playing.
class PresenterWindowTest : public testing::Test {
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
    FakePlatform platform;
    Random random;
    Game game{platform, random};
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

// Run with Qt's offscreen platform and the two screens of tests/data/two_screens.json; in
// the ordinary run, with one screen, there is nothing to check.
class PresenterTwoScreensTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariable("QT_QPA_PLATFORM").contains(QStringLiteral("configfile")))
            GTEST_SKIP() << "needs the two-screen configuration";
        ASSERT_EQ(QGuiApplication::screens().size(), 2);
    }

    static QScreen* screenAt(const QRect& frame)
    {
        return QGuiApplication::screenAt(frame.center());
    }

    QtPlatform platform;
    Random random;
    Game game{platform, random};
};

TEST_F(PresenterTwoScreensTest, OpensOnTheScreenWithoutTheMainWindow)
{
    const std::vector<Platform::Screen> screens = platform.screens();
    ASSERT_EQ(screens.size(), 2u);
    const QRect areas[] = {screens[0].available, screens[1].available};
    EXPECT_EQ(areas[0], QGuiApplication::primaryScreen()->availableGeometry());
    const QRect saal(0, 0, 1024, 768);
    const QRect pult(1024, 0, 1280, 800);
    EXPECT_TRUE((areas[0] == saal && areas[1] == pult) || (areas[0] == pult && areas[1] == saal));

    TForm1 window{game};
    window.move(100, 100);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(screenAt(window.frameGeometry())->geometry(), saal);

    window.Moderation1Click();
    PresenterWindow* presenter = window.presenterWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(presenter));
    EXPECT_EQ(screenAt(presenter->frameGeometry())->geometry(), pult);
    EXPECT_EQ(presenter->screen()->geometry(), pult);
    EXPECT_TRUE(pult.contains(presenter->frameGeometry()));

    // The room's screen changes sides: the window moves away from it at the next opening.
    window.Moderation1Click();
    window.move(1200, 100);
    window.Moderation1Click();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(presenter));
    EXPECT_EQ(screenAt(presenter->frameGeometry())->geometry(), saal);
    window.Moderation1Click();
}

} // namespace
