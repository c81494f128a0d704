/*
 * Plays awards, corrections, undo and new games through Game and checks what they leave on the
 * scoreboard, in the record and at the fake platform. A picture starts with 16 points, each
 * uncover step takes one, and a group gets the rest once the full view is on. The fake platform
 * hands out queued answers and collects tones and messages, so a test can tell silence, a chord
 * and a refusal apart. An undo reaches just the last award, and only until a new picture, a
 * correction or the like ends it.
 */
#include "scoring/ScoringRules.h"
#include "GameFixture.h"
#include "ScratchFolder.h"
#include "scoring/Wavton.h"

#include <functional>
#include <limits>
#include <stdexcept>

namespace {

// load only notes these paths as text, so no such files need to exist.
const QString PathA = QStringLiteral("/bilder/a.jpg");
const QString PathB = QStringLiteral("/bilder/b.jpg");

class ScoringRulesTest : public GameFixture {
protected:
    ScoringRulesTest()
    {
        // The count must be set before load, whose refresh shows the group buttons by it; an award
        // on a hidden button is ignored.
        parts(game).settings.GroupCount = 10;
        load(PathA);
    }

    // As the load sequence does: a new round, the path, a fresh cover, the group fields.
    void load(const QString& path)
    {
        givePicture(40, 30);
        parts(game).scoreboard.NextRound();
        parts(game).shownList.append(path);
        // An award looks this path up among the awarded pictures, so a new path is what opens the
        // next award.
        parts(game).settings.CurrentPicturePath = path;
        GameTestAccess::ResetReveal(game);
        parts(game).scoreboard.RefreshGroupFields();
    }

    // Builds the expected sound of a group: each of the four chord tones goes to two of the eight
    // voices, and the result is compared byte for byte with what the platform played.
    QByteArray chordOf(int group) const
    {
        return Wavton::BuildToneImage(10, [group] {
            const Wavton::Chord f = Wavton::GroupChord(group);
            return Wavton::Voices{f[0], f[0], f[1], f[1], f[2], f[2], f[3], f[3]};
        }());
    }

    Scoreboard& board = parts(game).scoreboard;
};

TEST_F(ScoringRulesTest, FullViewThenAwardGivesSixteenWithTheGroupsChord)
{
    game.fullView();
    game.award(1);
    EXPECT_EQ(board.Scores[1], 16);
    EXPECT_EQ(board.ScoreTexts[1], QStringLiteral("A: 16"));
    EXPECT_TRUE(board.ScoreVisible[1]);
    EXPECT_EQ(board.AwardedPictures, PathA);
    ASSERT_EQ(platform.waves.size(), 1u);
    EXPECT_EQ(platform.waves[0], chordOf(1));
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(ScoringRulesTest, SecondAwardForThePicturePlaysTheChordThenRefuses)
{
    game.fullView();
    game.award(1);
    // The refusal does not depend on the group: the one that got the points is refused like any
    // other. The chord comes first both times, so the wave count grows by one although no score
    // changes.
    for (int group : {1, 2}) {
        SCOPED_TRACE(group);
        const std::size_t waves = platform.waves.size();
        platform.messages.clear();
        game.award(group);
        ASSERT_EQ(platform.waves.size(), waves + 1);
        EXPECT_EQ(platform.waves.back(), chordOf(group));
        ASSERT_EQ(platform.messages.size(), 1);
        EXPECT_TRUE(
            platform.messages[0].startsWith(QStringLiteral("Punkte wurden schon verteilt!")));
        EXPECT_EQ(platform.messages[0], ScoringRules::AlreadyAwarded);
    }
    EXPECT_EQ(board.Scores[1], 16);
    EXPECT_EQ(board.Scores[2], 0);
    EXPECT_EQ(board.ScoreTexts[2], QStringLiteral("B: 0")) << "shown although refused";
    EXPECT_TRUE(board.ScoreVisible[2]);
    board.RefreshGroupFields();
    EXPECT_FALSE(board.ScoreVisible[2]);
}

TEST_F(ScoringRulesTest, EachUncoverStepCostsOnePoint)
{
    struct Case {
        int steps;
        int points;
    };
    for (const Case c : {Case{15, 1}, Case{16, 0}}) {
        SCOPED_TRACE(c.steps);
        // Each case needs a path of its own, or its award would be refused as a repeat. Scores
        // carry over from case to case, so the difference is checked: 16 - 15 = 1, then 16 - 16 =
        // 0.
        load(c.steps == 15 ? PathA + "15" : PathA + "16");
        for (int step = 0; step < c.steps; ++step)
            game.uncoverStep();
        game.fullView();
        const int before = board.Scores[3];
        game.award(3);
        EXPECT_EQ(board.Scores[3] - before, c.points);
    }
}

TEST_F(ScoringRulesTest, AwardBeforeTheFullViewOnlyExplains)
{
    game.award(3);
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_EQ(platform.messages[0],
              QStringLiteral(
                  "Punkte können erst bei Vollbild verteilt werden.\rZeigen Sie zuerst durch "
                  "Betätigen der Entertaste oder Eingabetaste das Vollbild\r\rHinweis: Falls Sie "
                  "versehentlich der falschen Gruppe die Punkt zuteilen,\r         können Sie den "
                  "Punktestand durch Klicken auf die entsprechende Anzeige ändern."));
    // Unlike a repeated award, this refusal comes before the chord and before the score field is
    // shown.
    EXPECT_TRUE(platform.waves.empty());
    EXPECT_EQ(board.Scores[3], 0);
    EXPECT_FALSE(board.ScoreVisible[3]);
    EXPECT_TRUE(board.AwardedPictures.isEmpty());
}

TEST_F(ScoringRulesTest, CaptionsAtOnceOpenTheAwardWhileCovered)
{
    // With CaptionAtOnce set the award does not wait for the full view, and as no step was taken
    // the whole 16 points go out.
    parts(game).settings.CaptionAtOnce = true;
    load(PathB);
    game.award(3);
    EXPECT_EQ(board.Scores[3], 16);
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(ScoringRulesTest, HiddenGroupButtonIgnoresTheAward)
{
    // Group 4 is the first past the limit and group 3 the last within it. The ignored award gives
    // neither chord nor message.
    parts(game).settings.GroupCount = 3;
    board.RefreshGroupFields();
    game.fullView();
    game.award(4);
    EXPECT_TRUE(platform.waves.empty());
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_EQ(board.Scores[4], 0);
    game.award(3);
    EXPECT_EQ(board.Scores[3], 16);
}

TEST_F(ScoringRulesTest, WithoutACurrentPathNoAwardIsRefused)
{
    // Without a path there is nothing to mark as awarded, so the same group gets 16 twice.
    parts(game).settings.CurrentPicturePath.clear();
    game.fullView();
    game.award(1);
    game.award(1);
    EXPECT_EQ(board.Scores[1], 32);
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(ScoringRulesTest, PictureComingRoundAgainCannotBeAwardedAgain)
{
    game.fullView();
    game.award(1);
    load(PathB);
    game.fullView();
    game.award(2);
    // Awarded pictures are remembered across rounds: PathB in between does not open PathA again,
    // not even for group 2, which had no points from it.
    load(PathA);
    game.fullView();
    game.award(2);
    EXPECT_EQ(board.Scores[2], 16);
    EXPECT_EQ(platform.messages, QStringList{ScoringRules::AlreadyAwarded});
}

TEST_F(ScoringRulesTest, AwardBeyondThirtyTwoBitsChangesNothing)
{
    game.fullView();
    // Adding 16 to a score 5 below the maximum does not fit. The throw comes after the chord but
    // before score, text and awarded pictures change, so the board stays as it was and the picture
    // is not marked as awarded.
    board.Scores[1] = std::numeric_limits<int>::max() - 5;
    board.ShowGroupScore(1);
    const QString text = board.ScoreTexts[1];
    EXPECT_THROW(game.award(1), std::overflow_error);
    EXPECT_EQ(platform.waves.size(), 1u) << "the chord has played";
    EXPECT_EQ(board.Scores[1], std::numeric_limits<int>::max() - 5);
    EXPECT_EQ(board.ScoreTexts[1], text);
    EXPECT_TRUE(board.AwardedPictures.isEmpty());
}

// One entry in the correction dialog and its outcome. An empty optional in entered means the
// dialog was cancelled, which differs from confirming an empty text: the first passes silently,
// the second is refused. score and text are what the board holds afterwards, starting from 16.
struct CorrectionCase {
    const char* name;
    std::optional<QString> entered;
    int score;
    const char* text;
    bool refused = false;
};

void PrintTo(const CorrectionCase& c, std::ostream* out)
{
    *out << c.name;
}

class CorrectionTest : public ScoringRulesTest,
                       public testing::WithParamInterface<CorrectionCase> {};

// The correction takes a whole number, alone or after the group's own letter as the field
// shows it, and replaces the score with it; anything else is refused with a word and the
// score stays.
TEST_P(CorrectionTest, AWholeNumberReplacesTheScoreAnythingElseIsRefused)
{
    const CorrectionCase& c = GetParam();
    game.fullView();
    game.award(1);
    platform.inputAnswers.push_back(c.entered);
    game.correctScore(1);
    ASSERT_EQ(platform.inputRequests.size(), 1u);
    EXPECT_EQ(platform.inputRequests[0].caption, QStringLiteral("Korrektur"));
    EXPECT_EQ(platform.inputRequests[0].prompt,
              QStringLiteral("Sie können die Punktezahl nun ändern\r(die eingegebene Zahl "
                             "ersetzt die bisherige Punktzahl)"));
    EXPECT_EQ(platform.inputRequests[0].initial, QStringLiteral("A: 16"));
    if (c.refused) {
        ASSERT_EQ(platform.messages.size(), 1);
        // The message quotes no more than the first 40 characters of the entry.
        EXPECT_TRUE(platform.messages[0].startsWith("„" + c.entered->left(40) + "“ ist keine"));
        EXPECT_TRUE(
            platform.messages[0].endsWith(QStringLiteral("Die Punktzahl von A bleibt 16.")));
    } else {
        EXPECT_TRUE(platform.messages.isEmpty());
    }
    EXPECT_EQ(board.Scores[1], c.score);
    const auto& rows = game.record().rows();
    // A correction enters the record when the score changed; a cancelled or refused entry leaves
    // no row. No case enters 16 itself, so comparing with 16 tells the two apart.
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                            [](const GameRecord::Row& row) {
                                return row.kind == GameRecord::Row::Kind::Correction;
                            }),
              c.score != 16 ? 1 : 0);
    EXPECT_EQ(board.ScoreTexts[1], QString::fromUtf8(c.text));
    EXPECT_TRUE(board.ScoreVisible[1]);
    board.RefreshGroupFields();
    // Right after the dialog the field is visible even for 0, but a refresh keeps it just for a
    // score above zero.
    EXPECT_EQ(board.ScoreVisible[1], c.score > 0);
}

// The limits lie side by side: 2147483647 is taken, 2147483648 refused. The reading is stricter
// than DigitsToNumber, which would make 71 of "A: 7x1". Outer spaces and the small group letter
// are accepted; signs, another group's letter and digits of another script are not. LetterForOne
// begins with a small L, not with a one.
INSTANTIATE_TEST_SUITE_P(
    Entries, CorrectionTest,
    testing::Values(
        CorrectionCase{"Twenty", QStringLiteral("A: 20"), 20, "A: 20"},
        CorrectionCase{"NumberAlone", QStringLiteral(" 7 "), 7, "A: 7"},
        CorrectionCase{"LowerLetter", QStringLiteral("a:3"), 3, "A: 3"},
        CorrectionCase{"Zero", QStringLiteral("0"), 0, "A: 0"},
        CorrectionCase{"Largest", QStringLiteral("2147483647"), 2147483647, "A: 2147483647"},
        CorrectionCase{"Cancel", std::nullopt, 16, "A: 16"},
        CorrectionCase{"Word", QStringLiteral("zehn"), 16, "A: 16", true},
        CorrectionCase{"LetterForOne", QStringLiteral("l5"), 16, "A: 16", true},
        CorrectionCase{"Plus", QStringLiteral("+2"), 16, "A: 16", true},
        CorrectionCase{"Minus", QStringLiteral("-5"), 16, "A: 16", true},
        CorrectionCase{"MixedDigits", QStringLiteral("A: 7x1"), 16, "A: 16", true},
        CorrectionCase{"AnotherGroupsLetter", QStringLiteral("B: 20"), 16, "A: 16", true},
        CorrectionCase{"Decimal", QStringLiteral("2,5"), 16, "A: 16", true},
        CorrectionCase{"Empty", QStringLiteral(""), 16, "A: 16", true},
        CorrectionCase{"BeyondTheLargest", QStringLiteral("2147483648"), 16, "A: 16", true},
        CorrectionCase{"ArabicDigits", QStringLiteral("١٢"), 16, "A: 16", true},
        CorrectionCase{"Markup", QStringLiteral("<b>12</b>"), 16, "A: 16", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScoringRulesTest, NewGameAnsweredNoChangesNothing)
{
    game.fullView();
    game.award(1);
    const QString points = board.PointsText;
    // Copied before the question is asked, to show that a refused new game draws nothing.
    const QImage scene = game.scene().SceneBitmap();
    platform.yesNoAnswers.push_back(false);
    game.newGame();
    EXPECT_EQ(platform.questions, QStringList{ScoringRules::NewGameQuestion});
    EXPECT_EQ(ScoringRules::NewGameQuestion,
              QStringLiteral("Soll wirklich ein neues Spiel begonnen werden\rund dabei alle "
                             "bisher ermittelten Punkte gelöscht werden?"));
    EXPECT_EQ(board.Scores[1], 16);
    EXPECT_EQ(board.Round, 1);
    EXPECT_EQ(board.PointsText, points);
    EXPECT_EQ(board.AwardedPictures, PathA);
    EXPECT_EQ(game.scene().SceneBitmap(), scene);
}

TEST_F(ScoringRulesTest, NewGameAnsweredYesClearsTheGame)
{
    game.uncoverStep();
    game.uncoverStep();
    game.fullView();
    game.award(2);
    parts(game).settings.CaptionBackColor = 255;
    // A colour other than black is set first, so the black found afterwards must come from the new
    // game.
    GameTestAccess::scene(game).SetFillColor(Qt::red);
    platform.yesNoAnswers.push_back(true);
    game.newGame();

    EXPECT_FALSE(game.revealState().anyCovered());
    EXPECT_EQ(game.scene().FillColor(), QColor(Qt::black));
    QImage black(game.scene().SceneBitmap().size(), game.scene().SceneBitmap().format());
    black.fill(Qt::black);
    EXPECT_EQ(game.scene().SceneBitmap(), black);
    EXPECT_EQ(board.Round, 0);
    EXPECT_FALSE(board.RoundVisible);
    EXPECT_TRUE(board.RoundText.isEmpty());
    EXPECT_TRUE(board.PointsText.isEmpty());
    EXPECT_TRUE(board.PointsVisible) << "an empty red field";
    EXPECT_TRUE(game.shownList().text().isEmpty());
    EXPECT_TRUE(board.AwardedPictures.isEmpty());
    // Two steps brought it to 14. The award further down still pays 0, because what is offered
    // comes from the points text, now empty, and not from this number.
    EXPECT_EQ(board.RemainingPoints, 14) << "left as it was";
    EXPECT_EQ(game.settings().CurrentPicturePath, PathA);
    for (int i = 1; i <= Scoreboard::MaxGroups; ++i) {
        EXPECT_EQ(board.Scores[i], 0) << i;
        EXPECT_EQ(board.ScoreTexts[i], QStringLiteral("-")) << i;
        // B got points before and its field was on show; the new game changes the text but leaves
        // the visibility alone.
        EXPECT_EQ(board.ScoreVisible[i], i == 2) << i;
    }

    // The full view stays set and nothing is awarded: an award now gives nothing.
    game.award(1);
    EXPECT_EQ(board.Scores[1], 0);
    EXPECT_EQ(board.ScoreTexts[1], QStringLiteral("A: 0"));
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(ScoringRulesTest, AfterANewGameTheNextStepStartsRoundOne)
{
    ScratchFolder folder;
    folder.addPicture(QStringLiteral("a.bmp"));
    folder.addPicture(QStringLiteral("b.bmp"));
    parts(game).settings.PictureOrder = 1;
    game.BildLadenNachGbmp(folder.pathOf(QStringLiteral("a.bmp")));
    game.BildLadenNachGbmp(folder.pathOf(QStringLiteral("b.bmp")));
    // The fixture's own load was round one, and the two loads here make it three.
    ASSERT_EQ(board.Round, 3);
    platform.yesNoAnswers.push_back(true);
    game.newGame();

    // With Round at 0 this step costs no point: it opens round one with the full 16.
    game.uncoverStep();
    EXPECT_EQ(board.Round, 1);
    EXPECT_EQ(board.RemainingPoints, 16);
    EXPECT_EQ(board.RoundText, QStringLiteral("1. Runde"));
    EXPECT_EQ(board.PointsText, QStringLiteral(" Punkte: 16"));
    EXPECT_TRUE(board.RoundVisible);
}

TEST_F(ScoringRulesTest, PlayWithoutGroupsHidesThemAndUncoversOneMore)
{
    game.uncoverStep();
    // One step leaves 15 of 16 tiles covered and 15 points. FullView is set directly, which opens
    // the award while the covers stay in place; playWithoutGroups then uncovers one more, leaving
    // 14 tiles and 14 points.
    const int covered = 16 - 1;
    parts(game).revealState.FullView = true;
    game.award(1);
    game.playWithoutGroups();
    EXPECT_EQ(game.settings().GroupCount, 0);
    EXPECT_EQ(board.RemainingPoints, 14);
    int stillCovered = 0;
    for (auto c : parts(game).revealState.Covered)
        stillCovered += c;
    EXPECT_EQ(stillCovered, covered - 1);
    for (int i = 1; i <= Scoreboard::MaxGroups; ++i) {
        EXPECT_EQ(board.Scores[i], 0) << i;
        EXPECT_TRUE(board.ScoreTexts[i].isEmpty()) << i;
        EXPECT_FALSE(board.ButtonVisible[i] || board.ScoreVisible[i]) << i;
    }
}

TEST_F(ScoringRulesTest, HidingPointsAndRoundHidesTheGroupsAtTheNextRefresh)
{
    game.hidePointsAndRound();
    EXPECT_EQ(game.settings().ShowPoints, 1);
    EXPECT_FALSE(board.PointsVisible || board.RoundVisible);
    EXPECT_TRUE(board.ButtonVisible[1]) << "the buttons go only at the next refresh";
    // The full view refreshes the group fields, and with that the buttons go. From then on an
    // award is ignored like one for a group beyond the count.
    game.fullView();
    EXPECT_FALSE(board.ButtonVisible[1]);
    game.award(1);
    EXPECT_TRUE(platform.waves.empty());
    EXPECT_EQ(board.Scores[1], 0);
}

TEST_F(ScoringRulesTest, UndoTakesTheAwardBackSoTheRightGroupGetsThePoints)
{
    // The step makes the offer 15 instead of 16, so the second group's 15 shows that the undo
    // leaves the offer as it was.
    game.uncoverStep();
    game.fullView();
    game.award(1);
    ASSERT_EQ(board.PictureAwardGroup, 1);
    const std::size_t waves = platform.waves.size();

    EXPECT_TRUE(game.undoAward());
    EXPECT_EQ(board.Scores[1], 0);
    EXPECT_EQ(board.ScoreTexts[1], QStringLiteral("A: 0"));
    EXPECT_FALSE(board.ScoreVisible[1]) << "hidden again, as before the award";
    EXPECT_TRUE(board.AwardedPictures.isEmpty());
    EXPECT_EQ(board.PictureAwardGroup, 0);
    EXPECT_EQ(platform.waves.size(), waves) << "no chord";
    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_FALSE(game.undoAward()) << "only the last award, once";

    game.award(2);
    EXPECT_EQ(board.Scores[2], 15);
    EXPECT_EQ(board.AwardedPictures, PathA);
    EXPECT_EQ(board.PictureAwardGroup, 2);
    EXPECT_TRUE(platform.messages.isEmpty());
}

TEST_F(ScoringRulesTest, UndoRestoresTheScoreOfAGroupThatHadPoints)
{
    game.fullView();
    game.award(3);
    load(PathB);
    game.fullView();
    game.award(3);
    // Two pictures gave 16 each. The undo takes off one of them, 32 - 16, and the field stays
    // visible because the rest is above zero.
    ASSERT_EQ(board.Scores[3], 32);
    EXPECT_TRUE(game.undoAward());
    EXPECT_EQ(board.Scores[3], 16);
    EXPECT_EQ(board.ScoreTexts[3], QStringLiteral("C: 16"));
    EXPECT_TRUE(board.ScoreVisible[3]);
    EXPECT_EQ(board.AwardedPictures, PathA) << "the earlier picture stays awarded";
}

TEST_F(ScoringRulesTest, RefusedAwardLeavesTheAwardToUndo)
{
    game.fullView();
    game.award(1);
    game.award(2);
    ASSERT_EQ(platform.messages, QStringList{ScoringRules::AlreadyAwarded});
    // The refused award must not take the place of the real one: otherwise the undo would act on
    // group 2, which got nothing.
    EXPECT_EQ(board.PictureAwardGroup, 1);
    EXPECT_TRUE(game.undoAward());
    EXPECT_EQ(board.Scores[1], 0);
    EXPECT_EQ(board.Scores[2], 0);
    EXPECT_TRUE(board.AwardedPictures.isEmpty());
}

TEST_F(ScoringRulesTest, WithoutAPathOnlyTheLastOfSeveralAwardsIsTakenBack)
{
    parts(game).settings.CurrentPicturePath.clear();
    game.fullView();
    game.award(1);
    game.award(2);
    EXPECT_TRUE(game.undoAward());
    // Just one award is kept for the undo, so the 16 points of group 1 are out of reach once those
    // of group 2 are gone.
    EXPECT_FALSE(game.undoAward());
    EXPECT_EQ(board.Scores[1], 16);
    EXPECT_EQ(board.Scores[2], 0);
}

TEST_F(ScoringRulesTest, UndoWithoutAnAwardDoesNothing)
{
    game.fullView();
    int notices = 0;
    // Connected after fullView, so notices from that call are not counted; an undo with nothing to
    // take back must not report a change.
    QObject::connect(&game, &Game::changed, [&notices] { ++notices; });
    EXPECT_FALSE(game.undoAward());
    EXPECT_EQ(notices, 0);
    EXPECT_TRUE(board.AwardedPictures.isEmpty());
    for (int i = 1; i <= Scoreboard::MaxGroups; ++i)
        EXPECT_EQ(board.Scores[i], 0) << i;
}

TEST_F(ScoringRulesTest, NothingToUndoAfterANewPictureANewGameOrACorrection)
{
    // between runs after the award and before the undo. The mark alone does not tell whether an
    // undo is possible: a correction leaves it at 1 and still ends the undo.
    struct Case {
        const char* name;
        std::function<void()> between;
        int pictureAwardGroup; // the mark that stays
    };
    const Case cases[] = {
        {"new picture", [this] { load(PathB); }, 0},
        {"new game",
         [this] {
             platform.yesNoAnswers.push_back(true);
             game.newGame();
         },
         0},
        {"correction",
         [this] {
             platform.inputAnswers.push_back(QStringLiteral("A: 20"));
             game.correctScore(1);
         },
         1},
        {"correction of another group",
         [this] {
             platform.inputAnswers.push_back(QStringLiteral("5"));
             game.correctScore(2);
         },
         1},
        {"picture dialog", [this] { game.pictureDialog(); }, 0},
        {"shown list cleared", [this] { board.ClearScoresAndRound(); }, 0},
        {"play without groups", [this] { game.playWithoutGroups(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A path for each case keeps its award from being refused. The group count is set again
        // because playing without groups leaves it at 0, and fullView then refreshes the buttons
        // by it.
        load(PathA + c.name);
        parts(game).settings.GroupCount = 10;
        game.fullView();
        game.award(1);
        c.between();
        // Taken after between, which may change the scores itself: the correction makes 20 of 16,
        // and the undo must leave the 20.
        const auto scores = board.Scores;
        const QString awarded = board.AwardedPictures;
        EXPECT_EQ(board.PictureAwardGroup, c.pictureAwardGroup);
        EXPECT_FALSE(game.undoAward());
        EXPECT_EQ(board.Scores, scores);
        EXPECT_EQ(board.AwardedPictures, awarded);
    }
}

TEST_F(ScoringRulesTest, CancelledCorrectionKeepsTheAwardUndoable)
{
    game.fullView();
    game.award(1);
    // No answer is queued, so the dialog counts as cancelled. The score did not change, and the
    // undo stays open.
    game.correctScore(1);
    EXPECT_TRUE(game.undoAward());
    EXPECT_EQ(board.Scores[1], 0);
}

} // namespace
