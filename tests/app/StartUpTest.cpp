#include "app/StartUp.h"
#include "FakePlatform.h"
#include "GameTestAccess.h"
#include "ScratchFolder.h"
#include "SeededGame.h"
#include "TwoScreensTest.h"
#include "game/Game.h"
#include "game/Unit1.h"
#include "journal/JournalFolder.h"
#include "settings/Unit2.h"
#include "settings/Unit4.h"
#include "settings/Unit5.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// An evening in the journal folder that ended without its end record (killed): the
// pictures' folder chosen, then what the evening did.
void killedEvening(const QString& journalFolder, const QString& picturesFolder,
                   const std::function<void(SeededGame&)>& evening)
{
    SeededGame earlier;
    earlier.game.startJournal(journalFolder);
    earlier.platform.folderAnswers.push_back({Platform::FolderAnswer::Chosen, picturesFolder});
    earlier.game.chooseFolder();
    evening(earlier);
}

// The start after a crash, answered "Ja".
std::unique_ptr<StartUp> startResumed(SeededGame& player, const QString& journalFolder)
{
    auto startUp = std::make_unique<StartUp>(player.game, player.platform);
    player.platform.yesNoAnswers = {true};
    startUp->journalFolder = journalFolder;
    startUp->splashMs = 0;
    startUp->run();
    return startUp;
}

class StartUpTest : public testing::Test, protected SeededGame {
protected:
    // Closes the modal settings window with its close box as soon as it shows, noting what
    // was visible then. The splash lets events through once, so the timer may fire early.
    void closeSettingsWhenShown()
    {
        QTimer::singleShot(0, [this] {
            if (!startUp.settingsWindow().isVisible()) {
                closeSettingsWhenShown();
                return;
            }
            settingsShownAt = startUp.settingsWindow().pos();
            mainVisibleUnderSettings = startUp.mainWindow().isVisible();
            aboutExistedDuringSettings = startUp.aboutWindow() != nullptr;
            startUp.settingsWindow().reject();
        });
    }

    StartUp startUp{game, platform};

    QPoint settingsShownAt;
    bool mainVisibleUnderSettings = false;
    bool aboutExistedDuringSettings = true;
};

TEST_F(StartUpTest, SplashThenMainWindowThenSettingsThenStartTip)
{
    bool infoShownDuringSplash = false, barHiddenDuringSplash = false,
         mainHiddenDuringSplash = false;
    platform.onSleep = [&](int) {
        infoShownDuringSplash = startUp.infoWindow().isVisible();
        barHiddenDuringSplash = !startUp.infoWindow().Panel1()->isVisibleTo(&startUp.infoWindow());
        mainHiddenDuringSplash = !startUp.mainWindow().isVisible();
    };
    closeSettingsWhenShown();

    startUp.run();

    EXPECT_EQ(platform.sleeps, std::vector<int>{2000});
    EXPECT_TRUE(infoShownDuringSplash);
    EXPECT_TRUE(barHiddenDuringSplash);
    EXPECT_TRUE(mainHiddenDuringSplash);
    EXPECT_FALSE(startUp.infoWindow().isVisible());

    EXPECT_TRUE(mainVisibleUnderSettings);
    EXPECT_EQ(settingsShownAt, QPoint(50, 50));
    EXPECT_FALSE(aboutExistedDuringSettings);
    EXPECT_NE(startUp.aboutWindow(), nullptr);

    EXPECT_TRUE(startUp.mainWindow().Label3()->isVisible());
    EXPECT_EQ(startUp.mainWindow().Label3()->y(), 1);
}

TEST_F(StartUpTest, ClosingTheSettingsOnAFirstRunOpensThePictureChoice)
{
    closeSettingsWhenShown();
    startUp.run();
    EXPECT_EQ(platform.openRequests.size(), 1u);
}

TEST_F(StartUpTest, WithTipsOffNoStartTip)
{
    parts(game).settings.ShowTips = false;
    parts(game).settings.CurrentPicturePath = QStringLiteral("/tmp/zz__________zz________zz.jpg");
    closeSettingsWhenShown();
    startUp.run();
    EXPECT_FALSE(startUp.mainWindow().Label3()->isVisible());
    EXPECT_TRUE(platform.openRequests.empty());
}

// After a crash the question comes right after the splash, before the settings window;
// "Ja" brings the evening back as it was (its settings, group count and folder, its tips:
// no start tip over a game in play) without the settings window or a folder dialog, which
// only stood in its way. "Nein" goes on with the start as always.
TEST(StartUpAfterACrash, TheQuestionComesFirstAndYesGoesStraightBack)
{
    ScratchFolder pictures;
    pictures.addPicture(QStringLiteral("a.bmp"));
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Ja" : "Nein");
        ScratchFolder state;
        killedEvening(state.path(), pictures.path(), [](SeededGame& earlier) {
            earlier.game.changeSettings([](GameSettings& s) {
                s.GroupCount = 5;
                s.NoiseLevel = 3;
            });
            earlier.game.uncoverStep();
            earlier.game.fullView();
            earlier.game.award(4);
        });

        SeededGame player(7);
        StartUp startUp{player.game, player.platform};
        FakePlatform& platform = player.platform;
        parts(player.game).settings.CurrentPicturePath =
            QStringLiteral("/tmp/zz__________zz________zz.jpg");
        platform.yesNoAnswers = {yes};
        bool settingsShown = false;
        qsizetype questionsWhenSettingsShown = -1;
        std::function<void()> watch = [&] {
            if (!startUp.settingsWindow().isVisible()) {
                if (!settingsShown)
                    QTimer::singleShot(0, watch);
                return;
            }
            settingsShown = true;
            questionsWhenSettingsShown = platform.presetYesQuestions.size();
            startUp.settingsWindow().reject();
        };
        QTimer::singleShot(0, watch);
        startUp.journalFolder = state.path();
        startUp.splashMs = 0;
        startUp.run();
        settingsShown = true; // the watch ends

        const Game& game = player.game;
        ASSERT_EQ(platform.presetYesQuestions.size(), 1);
        EXPECT_TRUE(startUp.mainWindow().isVisible());
        if (yes) {
            EXPECT_EQ(questionsWhenSettingsShown, -1) << "the settings window showed";
            EXPECT_TRUE(platform.folderRequests.isEmpty());
            EXPECT_TRUE(platform.openRequests.empty());
            EXPECT_EQ(game.settings().GroupCount, 5);
            EXPECT_EQ(game.settings().NoiseLevel, 3);
            EXPECT_EQ(game.settings().CurrentPicturePath, pictures.pathOf(QStringLiteral("a.bmp")));
            EXPECT_EQ(game.scoreboard().Scores[4], 16);
            EXPECT_EQ(game.scoreboard().Round, 1);
            EXPECT_FALSE(startUp.mainWindow().Label3()->isVisible());
        } else {
            EXPECT_EQ(questionsWhenSettingsShown, 1) << "the question comes before the settings";
            EXPECT_EQ(game.scoreboard().Round, 0);
            EXPECT_TRUE(startUp.mainWindow().Label3()->isVisible());
        }
        ASSERT_NE(game.journal(), nullptr);
    }
}

// Keys that come right after the resume, with the resumed picture composed, all act: the
// window has painted by then (its group buttons are there: a letter before them would do
// nothing), so Enter shows the picture whole and A gets the points.
TEST(StartUpAfterACrash, KeysRightAfterTheResumeAct)
{
    ScratchFolder pictures;
    pictures.addPicture(QStringLiteral("a.bmp"));
    ScratchFolder state;
    killedEvening(state.path(), pictures.path(), [](SeededGame& earlier) {
        earlier.game.changeSettings([](GameSettings& s) { s.GroupCount = 3; });
        earlier.game.uncoverStep();
        earlier.game.uncoverStep();
    });

    SeededGame player(7);
    const std::unique_ptr<StartUp> startUp = startResumed(player, state.path());
    ASSERT_EQ(player.game.scoreboard().Round, 1);

    TForm1& window = startUp->mainWindow();
    QTest::keyClick(&window, Qt::Key_Return);
    QTest::keyClick(&window, Qt::Key_A);
    EXPECT_TRUE(player.game.revealState().FullView);
    EXPECT_EQ(player.game.scoreboard().Scores[1], 15) << "the award was lost";
}

// With a projector beside the laptop: "Ja" puts the game's window back on the screen it was
// on, in full screen as it was; a screen no longer there (the projector unplugged) gives
// the usual start, maximised on the primary screen.
class StartUpTwoScreensTest : public TwoScreensTest {};

TEST_F(StartUpTwoScreensTest, YesPutsTheWindowBackWhereItStood)
{
    if (skippedOrFailed())
        return;
    const QRect projector = QGuiApplication::screens().at(1)->geometry();
    struct Case {
        const char* name;
        QRect screen;
        bool fullScreen;
        QRect shownOn;
        bool shownFullScreen;
    };
    const Case cases[] = {
        {"full screen on the projector", projector, true, projector, true},
        {"maximised on the projector", projector, false, projector, false},
        {"on a screen no longer there", QRect(5000, 0, 1920, 1080), true,
         QGuiApplication::primaryScreen()->geometry(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder pictures;
        pictures.addPicture(QStringLiteral("a.bmp"));
        ScratchFolder state;
        killedEvening(state.path(), pictures.path(), [&c](SeededGame& earlier) {
            earlier.platform.screenList = {FakePlatform::plainScreen(QRect(0, 0, 1024, 768)),
                                           FakePlatform::plainScreen(c.screen)};
            earlier.platform.mainWindowScreen = 1;
            earlier.game.noteWindowPlace(c.fullScreen);
            earlier.game.uncoverStep();
        });

        SeededGame player(7);
        const std::unique_ptr<StartUp> startUp = startResumed(player, state.path());
        const TForm1& window = startUp->mainWindow();
        ASSERT_TRUE(window.isVisible());
        EXPECT_EQ(window.screen()->geometry(), c.shownOn);
        EXPECT_EQ(window.isFullScreen(), c.shownFullScreen);
        EXPECT_TRUE(window.isFullScreen() || window.isMaximized());
    }
}

// After a clean end: no question, and the start is the one it always was.
TEST_F(StartUpTest, AfterACleanEndTheStartIsUnchanged)
{
    ScratchFolder state;
    {
        FakePlatform earlierPlatform;
        Random earlierRandom;
        Game earlier(earlierPlatform, earlierRandom);
        earlier.startJournal(state.path());
        earlier.finishJournal();
    }
    startUp.journalFolder = state.path();
    closeSettingsWhenShown();
    startUp.run();
    EXPECT_TRUE(platform.questions.isEmpty());
    EXPECT_TRUE(startUp.mainWindow().Label3()->isVisible());
    EXPECT_EQ(platform.openRequests.size(), 1u);
}

} // namespace
