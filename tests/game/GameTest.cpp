#include "game/Game.h"
#include "GameFixture.h"
#include "LoadedPicture.h"
#include "ScratchFolder.h"
#include "scoring/ScoringRules.h"

#include <QFileInfo>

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

// What the room can see change and what the quiz master gives, in words, so that a failing
// row reads clearly.
std::string sight(const Game& game, const FakePlatform& platform)
{
    QString text;
    for (const auto covered : game.revealState().Covered)
        text += QString::number(covered);
    const Scoreboard& board = game.scoreboard();
    text += QStringLiteral(" full view %1, offered %2, round %3, scores")
                .arg(game.revealState().FullView)
                .arg(board.RemainingPoints)
                .arg(board.Round);
    for (int group = 1; group <= Groups::Count; ++group)
        text += QStringLiteral(" %1").arg(board.Scores[group]);
    text += QStringLiteral(", buzzes");
    for (const BuzzState::Buzz& buzz : game.buzzes().order)
        text +=
            QStringLiteral(" %1%2")
                .arg(buzz.group)
                .arg(game.buzzes().lockedOut[buzz.group] ? QStringLiteral(" wrong") : QString());
    text += QStringLiteral(", picture %1, records %2, composed %3, sounds %4, messages %5")
                .arg(QFileInfo(game.settings().CurrentPicturePath).fileName())
                .arg(game.record().rows().size())
                .arg(game.scene().Generation())
                .arg(platform.waves.size() + platform.startedWaves.size())
                .arg(platform.messages.size());
    return text.toStdString();
}

// While the room's screen is black, whatever would change what the room sees first brings
// the picture back and does nothing else, so no piece opens and no point falls unseen; the
// windows are told. The next time it acts as ever.
TEST_F(GameTest, TheBlackScreenFirstBringsThePictureBack)
{
    folder.addPicture(QStringLiteral("b.bmp"));
    parts(game).settings.PictureOrder = 1;
    const auto buzzB = [this] { game.buzz(2, std::chrono::steady_clock::now()); };
    struct Case {
        const char* name;
        std::function<void()> before;
        std::function<void()> operation;
    };
    const Case cases[] = {
        {"uncover step", [] {}, [this] { game.uncoverStep(); }},
        {"full view", [] {}, [this] { game.fullView(); }},
        {"click", [] {},
         [this] {
             game.startPress();
             game.endPress();
         }},
        {"next picture", [] {}, [this] { game.nextPicture(); }},
        {"award", [this] { game.fullView(); }, [this] { game.award(1); }},
        {"undo",
         [this] {
             game.fullView();
             game.award(1);
         },
         [this] { game.undoAward(); }},
        {"buzz", [] {}, buzzB},
        {"wrong", buzzB, [this] { game.judgeWrong(); }},
        {"right", buzzB, [this] { game.judgeRight(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.BildLadenNachGbmp(folder.pathOf(QStringLiteral("a.bmp")));
        parts(game).scoreboard.ClearAwardedPictures();
        c.before();
        game.blackScreen();
        ASSERT_TRUE(game.state().blackScreen);
        const std::string before = sight(game, platform);
        notices = 0;
        c.operation();
        EXPECT_FALSE(game.state().blackScreen);
        EXPECT_EQ(sight(game, platform), before);
        EXPECT_EQ(notices, 1);
        c.operation();
        EXPECT_NE(sight(game, platform), before) << "acts once the picture is back";
    }
    EXPECT_TRUE(platform.messages.isEmpty());
}

// What the room does not see change, the black screen leaves black: the score correction,
// the quiz master's settings. An operation run inside another keeps its course: "Richtig"
// gives the full view and the award once the picture is back.
TEST_F(GameTest, TheBlackScreenStaysForTheQuizMastersOwnBusiness)
{
    game.blackScreen();
    platform.inputAnswers = {QStringLiteral("7")};
    game.correctScore(2);
    EXPECT_EQ(game.scoreboard().Scores[2], 7);
    game.changeSettings([](GameSettings& settings) { settings.GroupCount = 4; });
    EXPECT_TRUE(game.state().blackScreen);
    game.blackScreen();
    EXPECT_FALSE(game.state().blackScreen);
}

} // namespace
