/*
 * Plays a game of four groups through buzzes, judgements, uncover steps and awards, and checks
 * what the buzzing rules leave behind. The rule table gives each case a new game, plays it, lets
 * the event loop run so that a waiting tone can start, and only then compares the state with the
 * expected values. The fixture tests start from the same game and look at what a final state does
 * not show: the points kept with each buzz, the group lights, the length of a press, the number of
 * change notices, and the order of repaint and tone.
 */
#include "FakePlatform.h"
#include "GameTestAccess.h"
#include "ScratchFolder.h"
#include "SeededGame.h"
#include "game/Game.h"
#include "scoring/Wavton.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Kind = GameRecord::Row::Kind;

// Group letters as the room says them.
constexpr int A = 1, B = 2, C = 3, D = 4, E = 5;

// Buzz times are handed in with each buzz, counted from a fixed base, so the buzz order depends on
// the numbers in the test and not on how fast it runs.
Clock::time_point at(int ms)
{
    return Clock::time_point(std::chrono::milliseconds(1000000 + ms));
}

// Four groups, circle order in sequence, the first of two pictures loaded under a fresh
// cover (16 points on offer).
struct BuzzGame : SeededGame {
    BuzzGame()
    {
        random.seed(2024);
        folder.addPicture(QStringLiteral("a.bmp"));
        // The second picture is there for the case that moves on with nextPicture.
        folder.addPicture(QStringLiteral("b.bmp"));
        GameTestAccess::parts(game).settings.GroupCount = 4;
        GameTestAccess::parts(game).settings.RevealMode = 1;
        GameTestAccess::parts(game).settings.PictureOrder = 1;
        game.BildLadenNachGbmp(folder.pathOf(QStringLiteral("a.bmp")));
        game.refreshGroupFields();
    }

    // Asks for the steps through the game, which may refuse them. From a fresh cover each step
    // taken costs one point, so steps(5) leaves 11 of 16; while a buzz awaits judgement the same
    // call changes nothing.
    void steps(int count)
    {
        for (int i = 0; i < count; ++i)
            game.uncoverStep();
    }

    ScratchFolder folder;
};

// Each TEST_F gets its own BuzzGame, so buzzes and lock-outs do not carry over between tests.
class BuzzRoundTest : public testing::Test, public BuzzGame {};

// The cases fill this by position, so a field added or moved here shifts the values in all of
// them. The defaults describe an untouched game.
struct Expected {
    int turn = 0;            // 1..10, 0 for none
    int shown = 0;           // the letter over the picture, 0 for none
    std::vector<int> order;  // groups 1..10 in buzz order
    std::vector<int> locked; // groups 1..10
    int tones = 0;           // buzz tones started
    int remaining = 16;      // points on offer
    std::vector<int> scores = {0, 0, 0, 0};
    std::vector<int> wrongRows; // groups of the record's wrong-answer rows, 0 points each
};

// Both arguments of play lead to the same game: the BuzzGame is passed for its steps and its
// folder, the Game for direct calls.
struct RuleCase {
    const char* name;
    std::function<void(BuzzGame&, Game&)> play;
    Expected expected;
};

// Each case plays through the game's operations and then looks at every part the rules
// touch: the turn, the letter, the order, the lock-outs, the tone, the points and the record.
TEST(BuzzRules, EachCaseLeavesTheStateItShould)
{
    const RuleCase cases[] = {
        {"a buzz before the first uncover step takes the turn and stops the steps",
         [](BuzzGame& t, Game& game) {
             game.buzz(B, at(0));
             t.steps(3);
         },
         {2, 2, {2}, {}, 1, 16, {0, 0, 0, 0}, {}}},
        {"Enter still gives the full view; the letter goes, the turn stays",
         [](BuzzGame&, Game& game) {
             game.buzz(B, at(0));
             game.fullView();
         },
         {2, 0, {2}, {}, 1, 16, {0, 0, 0, 0}, {}}},
        {"right: the award at the points of the moment of the buzz, then no more buzzes",
         [](BuzzGame& t, Game& game) {
             t.steps(5);
             game.buzz(C, at(0));
             game.judgeRight();
             // C was judged right before this buzz, so A does not enter the order at all and the
             // expected order stays {3}.
             game.buzz(A, at(50));
         },
         {0, 0, {3}, {}, 1, 11, {0, 0, 11, 0}, {}}},
        {"after the full view nobody buzzes",
         [](BuzzGame& t, Game& game) {
             t.steps(2);
             game.fullView();
             game.buzz(A, at(0));
         },
         {0, 0, {}, {}, 0, 14, {0, 0, 0, 0}, {}}},
        {"a hidden group cannot buzz",
         [](BuzzGame&, Game& game) { game.buzz(E, at(0)); },
         {0, 0, {}, {}, 0, 16, {0, 0, 0, 0}, {}}},
        {"a second buzz of one group counts once, at its first time",
         [](BuzzGame&, Game& game) {
             game.buzz(A, at(10));
             game.buzz(B, at(20));
             game.buzz(A, at(30));
         },
         {1, 1, {1, 2}, {}, 1, 16, {0, 0, 0, 0}, {}}},
        {"buzzes of the same moment keep the order they arrived in",
         [](BuzzGame&, Game& game) {
             game.buzz(C, at(10));
             game.buzz(A, at(10));
             game.buzz(D, at(10));
         },
         {3, 3, {3, 1, 4}, {}, 1, 16, {0, 0, 0, 0}, {}}},
        {"an award refused before the full view leaves the buzzing open",
         [](BuzzGame&, Game& game) {
             game.buzz(A, at(10));
             game.award(1);
             game.buzz(B, at(20));
         },
         {1, 1, {1, 2}, {}, 1, 16, {0, 0, 0, 0}, {}}},
        {"an award refused for a picture awarded before leaves the turn open",
         [](BuzzGame& t, Game& game) {
             // Marks the loaded picture as awarded already, so that the award below is refused
             // even in the full view.
             GameTestAccess::parts(game).scoreboard.AwardedPictures +=
                 t.folder.pathOf(QStringLiteral("a.bmp"));
             game.buzz(A, at(10));
             game.buzz(B, at(20));
             game.fullView();
             game.award(1);
             // A still has the turn after the refused award, so the wrong answer locks out A and
             // hands the turn to B. The letter stays 0 because the full view has been given.
             game.judgeWrong();
         },
         {2, 0, {1, 2}, {1}, 1, 16, {0, 0, 0, 0}, {1}}},
        {"a buzz handled late but made earlier goes first",
         [](BuzzGame&, Game& game) {
             game.buzz(C, at(30));
             game.buzz(A, at(10));
             // The order follows the times and not the calls: 10, 20, 30 gives A, D, C. The turn
             // passes from C to A on the way, yet only one tone is expected.
             game.buzz(D, at(20));
         },
         {1, 1, {1, 4, 3}, {}, 1, 16, {0, 0, 0, 0}, {}}},
        {"wrong, then the next in buzz order has the turn and is right",
         [](BuzzGame& t, Game& game) {
             t.steps(2);
             game.buzz(A, at(10));
             game.buzz(B, at(40));
             game.judgeWrong();
             // B has the turn by now, so this step is refused: the offer stays at 16 - 2 = 14,
             // which is what B is then awarded.
             t.steps(1);
             game.judgeRight();
         },
         {0, 0, {1, 2}, {1}, 1, 14, {0, 14, 0, 0}, {1}}},
        {"wrong by all: the steps go on, the locked out stay out, the others may buzz",
         [](BuzzGame& t, Game& game) {
             game.buzz(A, at(10));
             game.buzz(B, at(20));
             game.judgeWrong();
             game.judgeWrong();
             t.steps(2);
             // A is locked out and ignored. D is not, takes the open turn and starts a second
             // tone, since nobody was awaiting judgement any more. The two steps before were
             // taken, hence 14 points.
             game.buzz(A, at(500));
             game.buzz(D, at(600));
         },
         {4, 4, {1, 2, 4}, {1, 2}, 2, 14, {0, 0, 0, 0}, {1, 2}}},
        {"wrong with no buzz awaiting does nothing",
         [](BuzzGame&, Game& game) { game.judgeWrong(); },
         {0, 0, {}, {}, 0, 16, {0, 0, 0, 0}, {}}},
        {"a new picture clears buzzes and lock-outs",
         [](BuzzGame&, Game& game) {
             game.buzz(A, at(10));
             game.buzz(B, at(20));
             game.judgeWrong();
             // The lock-out of A ends with the picture, so A can buzz again and a second tone
             // starts. The record is kept across pictures, which is why A's wrong row is still
             // expected.
             game.nextPicture();
             game.buzz(A, at(900));
         },
         {1, 1, {1}, {}, 2, 16, {0, 0, 0, 0}, {1}}},
        {"right taken back: the turn is open again, wrong hands it to the next, who is right",
         [](BuzzGame& t, Game& game) {
             t.steps(5);
             game.buzz(C, at(0));
             game.buzz(A, at(30));
             game.judgeRight();
             game.undoAward();
             // Taking the award back returns the turn to C, so this judgement counts against C and
             // the next one awards the 11 points to A.
             game.judgeWrong();
             game.judgeRight();
         },
         {0, 0, {3, 1}, {3}, 1, 11, {11, 0, 0, 0}, {3}}},
        {"right taken back: the group awaits judgement again, after the full view",
         [](BuzzGame& t, Game& game) {
             t.steps(1);
             game.buzz(B, at(0));
             game.judgeRight();
             game.undoAward();
             // Undoing the award does not bring the cover back or show the letter again. This step
             // changes nothing either: the offer stays at 15, from the one step before the buzz.
             t.steps(1);
         },
         {2, 0, {2}, {}, 1, 15, {0, 0, 0, 0}, {}}},
        {"an award by letter taken back: the buzz before it awaits judgement again",
         [](BuzzGame&, Game& game) {
             game.buzz(A, at(10));
             game.fullView();
             // D never buzzed; an award by letter needs no buzz. A's buzz stays in the order, so
             // the undo can give A the turn again.
             game.award(4);
             game.undoAward();
         },
         {1, 0, {1}, {}, 1, 16, {0, 0, 0, 0}, {}}},
        {"a letter awards as ever; the buzzing is then over",
         [](BuzzGame&, Game& game) {
             game.buzz(A, at(10));
             game.fullView();
             game.award(4);
         },
         {0, 0, {1}, {}, 1, 16, {0, 0, 0, 16}, {}}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case, so that scores, record rows and started waves begin empty.
        BuzzGame t;
        c.play(t, t.game);
        // The tone starts after the letter is drawn, from the event loop.
        QCoreApplication::processEvents();
        const Expected& e = c.expected;
        const BuzzRound& rules = t.game.buzzRound();
        EXPECT_EQ(rules.turn() ? rules.turn()->group : 0, e.turn);
        EXPECT_EQ(rules.shownLetter(), e.shown);
        std::vector<int> order;
        for (const BuzzState::Buzz& b : t.game.buzzes().order)
            order.push_back(b.group);
        EXPECT_EQ(order, e.order);
        std::vector<int> locked;
        // Looks at all groups and not only the four playing, so a lock-out set for a hidden group
        // would show up too.
        for (int g = 1; g <= Groups::Count; ++g) {
            if (t.game.buzzes().lockedOut[g])
                locked.push_back(g);
        }
        EXPECT_EQ(locked, e.locked);
        // Counts every wave the platform was asked to start, so a sound started by an award or a
        // judgement would fail the case as well. This has to come after the events are processed.
        EXPECT_EQ(static_cast<int>(t.platform.startedWaves.size()), e.tones);
        for (const QByteArray& wave : t.platform.startedWaves)
            EXPECT_EQ(wave, Wavton::BuzzImage());
        EXPECT_EQ(t.game.scoreboard().RemainingPoints, e.remaining);
        // Scores is indexed by group number, so the slice from 1 up to but not including 5 holds
        // groups A to D.
        EXPECT_EQ(std::vector<int>(t.game.scoreboard().Scores.begin() + 1,
                                   t.game.scoreboard().Scores.begin() + 5),
                  e.scores);
        std::vector<int> wrong;
        for (const GameRecord::Row& row : t.game.record().rows()) {
            if (row.kind == Kind::Wrong) {
                wrong.push_back(row.group);
                EXPECT_EQ(row.points, 0);
            }
        }
        EXPECT_EQ(wrong, e.wrongRows);
    }
}

// The points a buzz stands for are those on offer at its moment, for each group in the order.
TEST_F(BuzzRoundTest, EachBuzzKeepsThePointsOfItsMoment)
{
    steps(4);
    game.buzz(B, at(100));
    game.buzz(A, at(300));
    ASSERT_EQ(game.buzzes().order.size(), 2u);
    EXPECT_EQ(game.buzzes().order[0].points, 12);
    EXPECT_EQ(game.buzzes().order[1].points, 12);
    game.judgeWrong();
    // A has the turn after B's wrong answer, so none of these steps is taken. That is why C,
    // buzzing much later, still stands for 16 - 4 = 12 points.
    steps(3);
    game.buzz(C, at(5000));
    EXPECT_EQ(game.buzzRound().turn()->group, 1);
    EXPECT_EQ(game.buzzes().order[2].points, 12);
}

// The lights the quiz master sees follow each group through the picture.
TEST_F(BuzzRoundTest, LightsShowArmedBuzzedLockedOutAndHidden)
{
    using Light = BuzzRound::Light;
    game.buzz(A, at(10));
    game.buzz(C, at(20));
    game.judgeWrong();
    // The reference is kept across the full view below, so the later check reads the lights as
    // they are then.
    const BuzzRound& rules = game.buzzRound();
    EXPECT_EQ(rules.light(1), Light::LockedOut);
    // B has not buzzed and stays armed although C is awaiting judgement: B may still join the
    // order behind C.
    EXPECT_EQ(rules.light(2), Light::Armed);
    EXPECT_EQ(rules.light(3), Light::Buzzed);
    EXPECT_EQ(rules.light(5), Light::Hidden);
    game.fullView();
    EXPECT_EQ(rules.light(2), Light::Off);
}

// A short click is an uncover step and waits too; a long one gives the full view.
TEST_F(BuzzRoundTest, ClicksWaitForTheJudgementExceptTheLongOne)
{
    game.buzz(A, at(10));
    // A copy, not a reference: the comparison after the short click needs the cover as it was
    // before.
    const auto covered = game.revealState().Covered;
    platform.nowMs = 1000;
    game.startPress();
    // The press lasts 100 ms on the fake clock and counts as a short click; the second one lasts
    // 2000 ms and counts as a long one.
    platform.nowMs = 1100;
    game.endPress();
    EXPECT_EQ(game.revealState().Covered, covered);
    platform.nowMs = 2000;
    game.startPress();
    platform.nowMs = 4000;
    game.endPress();
    EXPECT_FALSE(game.revealState().anyCovered());
}

// A buzz that changes nothing tells nobody.
TEST_F(BuzzRoundTest, AnIgnoredBuzzSendsNoNotice)
{
    int notices = 0;
    QObject::connect(&game, &Game::changed, [&notices] { ++notices; });
    game.buzz(A, at(10));
    EXPECT_EQ(notices, 1);
    // Three calls that must stay silent, each for its own reason: A has buzzed already, E is not
    // playing, and the step waits for the judgement of A.
    game.buzz(A, at(20));
    game.buzz(E, at(30));
    game.uncoverStep();
    EXPECT_EQ(notices, 1);
}

} // namespace

// The windows answer the change notice with a repaint, which Qt posts as an event of low
// priority; the first buzz's tone (whose first sound opens the audio device) starts only
// after that repaint, so the letter is not held back by it.
TEST_F(BuzzRoundTest, TheToneStartsAfterTheRepaintOfTheBuzz)
{
    std::vector<QString> happened;
    // Stands in for a window: it notes any event delivered to it as a repaint and handles nothing
    // further.
    struct Recorder : QObject {
        std::vector<QString>* log = nullptr;
        bool event(QEvent*) override
        {
            log->push_back(QStringLiteral("repaint"));
            return true;
        }
    } recorder;
    recorder.log = &happened;
    // Posts at the same low priority as a real repaint. Qt delivers waiting events of higher
    // priority first, so a tone posted at normal priority would come before this one and fail the
    // test.
    QObject::connect(&game, &Game::changed, [&recorder] {
        QCoreApplication::postEvent(&recorder, new QEvent(QEvent::UpdateRequest),
                                    Qt::LowEventPriority);
    });
    platform.onWaveStarted = [&happened] { happened.push_back(QStringLiteral("tone")); };
    game.buzz(A, at(10));
    EXPECT_TRUE(happened.empty()) << "the tone is not started within the buzz itself";
    QCoreApplication::processEvents();
    EXPECT_EQ(happened, (std::vector<QString>{QStringLiteral("repaint"), QStringLiteral("tone")}));
}
