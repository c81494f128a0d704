#include "app/StartUp.h"
#include "FakePlatform.h"
#include "GameTestAccess.h"
#include "ScratchFolder.h"
#include "SeededGame.h"
#include "game/Game.h"
#include "game/Unit1.h"
#include "journal/JournalFolder.h"
#include "settings/Unit2.h"
#include "settings/Unit4.h"
#include "settings/Unit5.h"

#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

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

// After a crash the question comes once the settings window has closed; "Ja" brings the
// game back as it was, its tips included (no start tip over a game in play).
TEST_F(StartUpTest, AGameThatDidNotEndCleanlyIsResumedAfterTheSettings)
{
    ScratchFolder pictures;
    pictures.addPicture(QStringLiteral("a.bmp"));
    ScratchFolder state;
    {
        FakePlatform earlierPlatform;
        Random earlierRandom;
        Game earlier(earlierPlatform, earlierRandom);
        earlier.startJournal(state.path());
        earlierPlatform.folderAnswers.push_back({Platform::FolderAnswer::Chosen, pictures.path()});
        earlier.chooseFolder();
        earlier.uncoverStep();
        earlier.fullView();
        earlier.award(1);
    } // killed: no end record

    bool settingsClosedAtQuestion = false;
    platform.yesNoAnswers.push_back(true);
    parts(game).settings.CurrentPicturePath = QStringLiteral("/tmp/zz__________zz________zz.jpg");
    startUp.journalFolder = state.path();
    closeSettingsWhenShown();
    QObject::connect(&game, &Game::changed, [&] {
        if (!platform.presetYesQuestions.isEmpty() && !settingsClosedAtQuestion)
            settingsClosedAtQuestion = !startUp.settingsWindow().isVisible();
    });
    startUp.run();

    ASSERT_EQ(platform.presetYesQuestions.size(), 1);
    EXPECT_TRUE(settingsClosedAtQuestion);
    EXPECT_EQ(game.scoreboard().Scores[1], 16);
    EXPECT_EQ(game.scoreboard().Round, 1);
    EXPECT_FALSE(startUp.mainWindow().Label3()->isVisible());
    ASSERT_NE(game.journal(), nullptr);
    EXPECT_EQ(JournalFolder::journals(state.path()).size(), 2);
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
