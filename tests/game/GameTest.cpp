#include "game/Game.h"
#include "GameFixture.h"
#include "LoadedPicture.h"
#include "ScratchFolder.h"
#include "scoring/ScoringRules.h"

#include <functional>
#include <limits>
#include <stdexcept>

namespace {

// A game of three groups with a plain picture under a fresh cover, counting its notices.
class GameTest : public GameFixture {
protected:
    GameTest()
    {
        parts(game).settings.GroupCount = 3;
        parts(game).settings.RevealMode = 1;
        loadPlainPicture(game, folder, 40, 30, QColor(200, 150, 100), QStringLiteral("a.bmp"));
        QObject::connect(&game, &Game::changed, [this] { ++notices; });
    }

    ScratchFolder folder;
    int notices = 0;
};

// One key may compose the scene many times (every box that changes composes it again); the
// windows are told once, when the operation is done, and before each question it asks.
TEST_F(GameTest, EachOperationTellsItsListenersOnce)
{
    ScratchFolder folder;
    folder.addPicture(QStringLiteral("a.bmp"));
    folder.addPicture(QStringLiteral("b.bmp"));
    struct Case {
        const char* name;
        std::function<void()> operation;
        bool composesSeveralTimes;
        int notices = 1;
    };
    const Case cases[] = {
        {"uncover step", [this] { game.uncoverStep(); }, true},
        {"full view", [this] { game.fullView(); }, true},
        {"next picture",
         [&] {
             parts(game).settings.CurrentPicturePath = folder.pathOf(QStringLiteral("a.bmp"));
             parts(game).settings.PictureOrder = 1;
             game.nextPicture();
         },
         false},
        {"new game",
         [this] {
             platform.yesNoAnswers.push_back(true);
             game.newGame();
         },
         true, 2},
        {"play without groups", [this] { game.playWithoutGroups(); }, true},
        {"a box of the cut-out window", [this] { game.cutOutBoxClicked(0, true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameTestAccess::ResetReveal(game);
        const unsigned long compositions = game.scene().Generation();
        notices = 0;
        c.operation();
        EXPECT_EQ(notices, c.notices);
        if (c.composesSeveralTimes)
            EXPECT_GT(game.scene().Generation(), compositions + 1);
        else
            EXPECT_GT(game.scene().Generation(), compositions);
    }
    EXPECT_TRUE(platform.messages.isEmpty());
}

// While a message is open the windows show the state it speaks of: the refused group's
// score field shows when "already awarded" comes up.
TEST_F(GameTest, ListenersAreToldBeforeAMessageOpens)
{
    game.fullView();
    game.award(1);
    QString fieldShown;
    bool fieldVisible = false;
    QObject::connect(&game, &Game::changed, [&] {
        fieldShown = game.scoreboard().ScoreTexts[2];
        fieldVisible = game.scoreboard().ScoreVisible[2];
    });
    QString fieldAtMessage;
    bool visibleAtMessage = false;
    platform.onMessage = [&](const QString&) {
        fieldAtMessage = fieldShown;
        visibleAtMessage = fieldVisible;
    };
    game.award(2);
    ASSERT_EQ(platform.messages, QStringList{ScoringRules::AlreadyAwarded});
    EXPECT_EQ(fieldAtMessage, QStringLiteral("B: 0"));
    EXPECT_TRUE(visibleAtMessage);
}

// An award beyond 32 bits ends the operation with an exception; the windows still show the
// score field it made visible, as they did before the error text.
TEST_F(GameTest, AnOperationEndedByAnExceptionStillShowsWhatItChanged)
{
    game.fullView();
    parts(game).scoreboard.Scores[1] = std::numeric_limits<int>::max() - 5;
    parts(game).scoreboard.ScoreVisible[1] = false;
    bool visibleWhenTold = false;
    QObject::connect(&game, &Game::changed,
                     [&] { visibleWhenTold = game.scoreboard().ScoreVisible[1]; });
    notices = 0;
    EXPECT_THROW(game.award(1), std::overflow_error);
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(visibleWhenTold);

    // The next operation is told again: the count of running operations is back to none.
    notices = 0;
    game.cutOutBoxClicked(0, false);
    EXPECT_EQ(notices, 1);
}

// The settings window decides when it closes while it exists; once it is gone, a close
// request closes at once, which opens the picture dialog while no picture is known.
TEST_F(GameTest, TheSettingsWindowsConnectionEndsWithIt)
{
    parts(game).settings.CurrentPicturePath.clear();
    {
        QObject settingsWindow;
        int requests = 0;
        QObject::connect(&game, &Game::settingsCloseRequested, &settingsWindow,
                         [&] { ++requests; });
        game.chooseFolder(); // cancelled: one request before the dialog, one after
        EXPECT_EQ(requests, 2);
        EXPECT_TRUE(platform.openRequests.empty());
    }
    game.chooseFolder();
    EXPECT_EQ(platform.openRequests.size(), 2u);
    EXPECT_EQ(platform.folderRequests.size(), 2);
}

} // namespace
