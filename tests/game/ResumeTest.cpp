#include "FakePlatform.h"
#include "GameTestAccess.h"
#include "ScratchFolder.h"
#include "SeededGame.h"
#include "game/Game.h"
#include "journal/JournalFields.h"
#include "journal/JournalFolder.h"
#include "journal/JournalMessages.h"
#include "journal/JournalReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <limits>
#include <optional>

namespace {

constexpr int EveningMs = (20 * 3600 + 15 * 60) * 1000; // 20:15

using Player = SeededGame;

// Every part of the state a resumed game must have, and the scene it shows.
void expectSameState(Game& resumed, Game& original)
{
    const GameSettings& a = resumed.settings();
    const GameSettings& b = original.settings();
    EXPECT_EQ(a.CurrentPicturePath, b.CurrentPicturePath);
    EXPECT_EQ(a.PictureSize, b.PictureSize);
    EXPECT_EQ(a.RevealMode, b.RevealMode);
    EXPECT_EQ(a.ShowPoints, b.ShowPoints);
    EXPECT_EQ(a.NoiseLevel, b.NoiseLevel);
    EXPECT_EQ(a.PictureOrder, b.PictureOrder);
    EXPECT_EQ(a.CaptionFontName, b.CaptionFontName);
    EXPECT_EQ(a.CaptionFontSize, b.CaptionFontSize);
    EXPECT_EQ(a.CaptionFontColor, b.CaptionFontColor);
    EXPECT_EQ(a.CaptionBackColor, b.CaptionBackColor);
    EXPECT_EQ(a.ShowTips, b.ShowTips);
    EXPECT_EQ(a.GroupCount, b.GroupCount);
    EXPECT_EQ(a.CaptionAtOnce, b.CaptionAtOnce);
    EXPECT_EQ(a.NoiseEnabled, b.NoiseEnabled);

    EXPECT_EQ(resumed.revealState().Covered, original.revealState().Covered);
    EXPECT_EQ(resumed.revealState().LastUncovered, original.revealState().LastUncovered);
    EXPECT_EQ(resumed.revealState().FullView, original.revealState().FullView);
    EXPECT_EQ(resumed.tips().StartTipVisible, original.tips().StartTipVisible);
    EXPECT_EQ(resumed.tips().MenuHintVisible, original.tips().MenuHintVisible);
    EXPECT_EQ(resumed.tips().MenuBarVisible, original.tips().MenuBarVisible);

    const Scoreboard& s = resumed.scoreboard();
    const Scoreboard& t = original.scoreboard();
    EXPECT_EQ(s.Scores, t.Scores);
    EXPECT_EQ(s.RemainingPoints, t.RemainingPoints);
    EXPECT_EQ(s.Round, t.Round);
    EXPECT_EQ(s.AwardedPictures, t.AwardedPictures);
    EXPECT_EQ(s.LastAward.has_value(), t.LastAward.has_value());
    if (s.LastAward && t.LastAward) {
        EXPECT_EQ(s.LastAward->group, t.LastAward->group);
        EXPECT_EQ(s.LastAward->points, t.LastAward->points);
        EXPECT_EQ(s.LastAward->path, t.LastAward->path);
        EXPECT_EQ(s.LastAward->fieldWasVisible, t.LastAward->fieldWasVisible);
    }
    EXPECT_EQ(s.PictureAwardGroup, t.PictureAwardGroup);
    EXPECT_EQ(s.PointsText, t.PointsText);
    EXPECT_EQ(s.RoundText, t.RoundText);
    EXPECT_EQ(s.PointsVisible, t.PointsVisible);
    EXPECT_EQ(s.RoundVisible, t.RoundVisible);
    EXPECT_EQ(s.ScoreTexts, t.ScoreTexts);
    EXPECT_EQ(s.ScoreVisible, t.ScoreVisible);
    EXPECT_EQ(s.ButtonVisible, t.ButtonVisible);
    EXPECT_EQ(s.OfferedPoints(), t.OfferedPoints());

    EXPECT_EQ(resumed.record().rows(), original.record().rows());
    EXPECT_TRUE(resumed.buzzes() == original.buzzes()) << "other buzzes, lock-outs or decision";
    EXPECT_EQ(resumed.shownList().text(), original.shownList().text());
    EXPECT_EQ(resumed.tiles().ticks(), original.tiles().ticks());
    EXPECT_EQ(resumed.scene().FillColor(), original.scene().FillColor());
    EXPECT_EQ(resumed.scene().ShowsBlack(), original.scene().ShowsBlack());
    EXPECT_EQ(resumed.picture().PictureBitmap, original.picture().PictureBitmap);
    EXPECT_TRUE(resumed.scene().SceneBitmap() == original.scene().SceneBitmap())
        << "the scene differs: other squares or pieces";
}

class ResumeTest : public testing::Test {
protected:
    ResumeTest()
    {
        const QColor colours[] = {QColor(200, 40, 40), QColor(40, 200, 40), QColor(40, 40, 200),
                                  QColor(200, 200, 40), QColor(40, 200, 200)};
        int i = 0;
        for (const QColor& colour : colours) {
            QImage picture(160, 120, QImage::Format_RGB32);
            picture.fill(colour);
            EXPECT_TRUE(picture.save(pictures.pathOf(QString(QChar(u'a' + i++)) + ".bmp"), "BMP"));
        }
        pictures.addFile(QStringLiteral("a.jp0"), "#140000FF00FF00 Löwenzahn\r\n");
    }

    QString journalFolder() const { return state.path() + QStringLiteral("quiblet"); }

    // A game that starts its journal, has a folder chosen and plays.
    void startAndChooseFolder(Player& player)
    {
        player.platform.nowMs = EveningMs;
        EXPECT_FALSE(player.game.startJournal(journalFolder()));
        player.platform.folderAnswers.push_back({Platform::FolderAnswer::Chosen, pictures.path()});
        player.game.chooseFolder();
    }

    ScratchFolder pictures;
    ScratchFolder state;
};

using Play = std::function<void(Game&, FakePlatform&)>;

void steps(Game& game, int count)
{
    for (int i = 0; i < count; ++i)
        game.uncoverStep();
}

// Every kind of operation, then the journal read back into a fresh game: it must hold every
// part of the state, show the same scene, draw the same next 100 numbers and go on exactly
// as the game that never stopped.
TEST_F(ResumeTest, AResumedGameIsTheGameThatNeverStopped)
{
    struct Case {
        const char* name;
        Play play;
    };
    const Case cases[] = {
        {"a folder chosen, nothing played", [](Game&, FakePlatform&) {}},
        {"random order: steps, full view, award",
         [](Game& game, FakePlatform&) {
             steps(game, 4);
             game.fullView();
             game.award(1);
         }},
        {"circle order in sequence, a picture played through to the next",
         [](Game& game, FakePlatform&) {
             game.changeSettings([](GameSettings& s) {
                 s.RevealMode = 1;
                 s.PictureOrder = 1;
             });
             steps(game, 6);
             game.fullView();
             game.award(2);
             steps(game, 3);
         }},
        {"a caption shown at once",
         [](Game& game, FakePlatform&) {
             game.changeSettings([](GameSettings& s) {
                 s.PictureOrder = 1;
                 s.CaptionAtOnce = true;
                 s.CaptionFontName = QStringLiteral("DejaVu Sans");
             });
             steps(game, 2);
             game.captionChanged();
         }},
        {"award, undo, another award, correction",
         [](Game& game, FakePlatform& platform) {
             steps(game, 3);
             game.fullView();
             game.award(1);
             game.undoAward();
             game.award(2);
             platform.inputAnswers.push_back(QStringLiteral("B: 40"));
             game.correctScore(2);
         }},
        {"undo still possible after the resume",
         [](Game& game, FakePlatform&) {
             steps(game, 2);
             game.fullView();
             game.award(2);
         }},
        {"a new game: the black scene",
         [](Game& game, FakePlatform& platform) {
             steps(game, 2);
             game.fullView();
             game.award(1);
             platform.yesNoAnswers.push_back(true);
             game.newGame();
         }},
        {"a new game, then the next picture",
         [](Game& game, FakePlatform& platform) {
             steps(game, 2);
             game.fullView();
             game.award(1);
             platform.yesNoAnswers.push_back(true);
             game.newGame();
             steps(game, 2);
         }},
        {"shown pictures forgotten, another folder choice",
         [this](Game& game, FakePlatform& platform) {
             steps(game, 1);
             game.fullView();
             steps(game, 2);
             game.forgetShownPictures();
             platform.folderAnswers.push_back({Platform::FolderAnswer::Chosen, pictures.path()});
             game.chooseFolder(Game::AwardedPictures::Forgotten);
             steps(game, 1);
         }},
        {"a box of the cut-out window, hidden fields, without groups",
         [](Game& game, FakePlatform&) {
             steps(game, 3);
             game.cutOutBoxClicked(0, true);
             game.cutOutBoxClicked(5, false);
             game.hidePointsAndRound();
             game.playWithoutGroups();
         }},
        {"group count and interference changed in play",
         [](Game& game, FakePlatform&) {
             game.changeSettings([](GameSettings& s) {
                 s.GroupCount = 6;
                 s.NoiseLevel = 9;
             });
             steps(game, 5);
             game.fullView();
             game.award(6);
             game.changeSettings([](GameSettings& s) { s.NoiseEnabled = false; });
             steps(game, 2);
         }},
        {"buzzes: a wrong answer, the next group awaiting judgement",
         [](Game& game, FakePlatform&) {
             game.changeSettings([](GameSettings& s) { s.GroupCount = 4; });
             steps(game, 3);
             const auto t = std::chrono::steady_clock::now();
             game.buzz(3, t + std::chrono::milliseconds(40));
             game.buzz(1, t);
             game.buzz(4, t + std::chrono::milliseconds(90));
             game.judgeWrong();
         }},
        {"buzzes: a right answer taken back, the group awaiting judgement again",
         [](Game& game, FakePlatform&) {
             game.changeSettings([](GameSettings& s) { s.GroupCount = 4; });
             steps(game, 2);
             const auto t = std::chrono::steady_clock::now();
             game.buzz(2, t);
             game.buzz(4, t + std::chrono::milliseconds(25));
             game.judgeRight();
             game.undoAward();
         }},
        {"buzzes: a right answer closed the picture",
         [](Game& game, FakePlatform&) {
             game.changeSettings([](GameSettings& s) { s.GroupCount = 4; });
             steps(game, 2);
             game.buzz(2, std::chrono::steady_clock::now());
             game.judgeRight();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& old : JournalFolder::journals(journalFolder()))
            QFile::remove(old);
        Player original(4711);
        startAndChooseFolder(original);
        c.play(original.game, original.platform);
        ASSERT_TRUE(original.game.journal());

        const JournalReading reading = JournalReader::readFile(original.game.journal()->path());
        ASSERT_GT(reading.records, 0);
        EXPECT_FALSE(reading.ended);
        Player resumed(1);
        resumed.game.resume(reading.fields);
        EXPECT_TRUE(resumed.platform.messages.isEmpty())
            << resumed.platform.messages.join(' ').toStdString();
        expectSameState(resumed.game, original.game);
        Random& a = GameTestAccess::random(resumed.game);
        Random& b = GameTestAccess::random(original.game);
        const Random::Position position = b.position();
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(a.below(1 << 30), b.below(1 << 30)) << "draw " << i;
        a.moveTo(position);
        b.moveTo(position);

        // Both go on alike.
        for (Game* game : {&resumed.game, &original.game}) {
            game->uncoverStep();
            game->fullView();
            game->award(3);
            game->undoAward();
            game->uncoverStep();
        }
        expectSameState(resumed.game, original.game);
    }
}

// A refit (another screen, the menu bar coming back, a resumed game's window) composes the
// last composition again from where it began: the same squares and cover colours, and the
// game goes on as if nothing had happened.
TEST_F(ResumeTest, ARefitShowsTheSameSquaresAndTheGameGoesOnAlike)
{
    Player refitted(4711);
    Player plain(4711);
    for (Player* player : {&refitted, &plain}) {
        startAndChooseFolder(*player);
        steps(player->game, 4);
        player->game.cutOutBoxClicked(0, true);
    }
    const QImage before = refitted.game.scene().SceneBitmap().copy();
    refitted.game.followScreen(Game::Refit::Always);
    EXPECT_TRUE(refitted.game.scene().SceneBitmap() == before) << "other squares after the refit";
    expectSameState(refitted.game, plain.game);
    for (Player* player : {&refitted, &plain})
        steps(player->game, 2);
    expectSameState(refitted.game, plain.game);
}

// A run that ended cleanly leaves nothing to resume: the next start asks nothing and starts
// as it always did.
TEST_F(ResumeTest, AfterACleanEndNothingIsAsked)
{
    {
        Player first(4711);
        startAndChooseFolder(first);
        steps(first.game, 3);
        first.game.finishJournal();
        EXPECT_EQ(first.game.journal(), nullptr);
        first.game.uncoverStep(); // no journal any more: nothing is written
    }
    Player second(99);
    second.platform.nowMs = EveningMs + 60000;
    EXPECT_FALSE(second.game.startJournal(journalFolder()));
    EXPECT_TRUE(second.platform.questions.isEmpty());
    EXPECT_EQ(second.game.scoreboard().Round, 0);
    EXPECT_EQ(JournalFolder::journals(journalFolder()).size(), 2);
}

// A run killed in play: the next start names when it stopped, its round and the leading
// group, with Yes preset. "Nein" starts afresh and keeps the old journal; it is not offered
// again.
TEST_F(ResumeTest, AfterACrashTheGameIsOfferedOnce)
{
    QString oldJournal;
    {
        Player first(4711);
        startAndChooseFolder(first);
        steps(first.game, 2);
        first.game.fullView();
        first.game.award(2);
        first.platform.nowMs = EveningMs + 7 * 60000;
        steps(first.game, 3);
        oldJournal = first.game.journal()->path();
    } // killed: the journal has no end record

    Player second(99);
    second.platform.nowMs = EveningMs + 3600000;
    second.platform.yesNoAnswers.push_back(false);
    EXPECT_FALSE(second.game.startJournal(journalFolder()));
    ASSERT_EQ(second.platform.presetYesQuestions.size(), 1);
    EXPECT_EQ(second.platform.presetYesQuestions.front(),
              QStringLiteral("Das letzte Spiel wurde nicht ordnungsgemäß beendet.\rEs stand am "
                             "17.12.2026 um 20:22 Uhr in Runde 2, vorn lag Gruppe B mit 15 "
                             "Punkten.\r\rSoll dieses Spiel fortgesetzt werden?"));
    EXPECT_EQ(second.game.scoreboard().Round, 0) << "Nein starts as always";
    EXPECT_TRUE(QFileInfo::exists(oldJournal)) << "the old game is kept";
    EXPECT_TRUE(JournalReader::readFile(oldJournal).ended);
    second.game.finishJournal();

    Player third(5);
    third.platform.nowMs = EveningMs + 7200000;
    EXPECT_FALSE(third.game.startJournal(journalFolder()));
    EXPECT_TRUE(third.platform.questions.isEmpty());
}

// "Ja" resumes, also from a journal whose last record was cut off by the crash; the
// resumed game journals on in a journal of its own.
TEST_F(ResumeTest, YesResumesUpToTheLastGoodRecord)
{
    Player first(4711);
    startAndChooseFolder(first);
    steps(first.game, 2);
    first.game.fullView();
    first.game.award(1);
    const QString oldJournal = first.game.journal()->path();
    {
        QFile file(oldJournal);
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("Q1 999 b.scores=99,0,0,0,0,0,0,0,0,0 deadbe"); // half a record
    }

    Player second(99);
    second.platform.nowMs = EveningMs + 3600000;
    second.platform.yesNoAnswers.push_back(true);
    EXPECT_TRUE(second.game.startJournal(journalFolder()));
    expectSameState(second.game, first.game);
    EXPECT_EQ(second.game.scoreboard().Scores[1], 15);
    EXPECT_TRUE(JournalReader::readFile(oldJournal).ended);
    ASSERT_TRUE(second.game.journal());
    EXPECT_NE(second.game.journal()->path(), oldJournal);

    // The resumed game's own journal holds it all from its first record.
    second.game.uncoverStep();
    Player third(7);
    third.game.resume(JournalReader::readFile(second.game.journal()->path()).fields);
    expectSameState(third.game, second.game);
}

// An award refused for a picture already awarded shows the group's score field, then says
// so. The field reaches the journal before the message shows: a game killed while the
// message is open resumes with the field, as the game shows it once the message is closed.
TEST_F(ResumeTest, ARefusedAwardIsJournaledBeforeItsMessage)
{
    Player player(4711);
    startAndChooseFolder(player);
    player.game.changeSettings([](GameSettings& s) { s.GroupCount = 2; });
    steps(player.game, 2);
    player.game.fullView();
    player.game.award(1);
    ASSERT_FALSE(player.game.scoreboard().ScoreVisible[2]);

    std::optional<JournalReading> atMessage;
    bool fieldShownAtMessage = false;
    player.platform.onMessage = [&](const QString&) {
        atMessage = JournalReader::readFile(player.game.journal()->path());
        fieldShownAtMessage = player.game.scoreboard().ScoreVisible[2];
    };
    player.game.award(2);
    ASSERT_EQ(player.platform.messages, QStringList{ScoringRules::AlreadyAwarded});
    EXPECT_TRUE(fieldShownAtMessage);
    ASSERT_TRUE(atMessage);

    Player resumed(1);
    resumed.game.resume(atMessage->fields);
    expectSameState(resumed.game, player.game);
}

// A journal that cannot be written (here a full device): the quiz master is told once,
// after the change has shown, and the game goes on.
TEST_F(ResumeTest, AFullDeviceIsReportedOnceAndTheGameGoesOn)
{
    Player player(4711);
    player.platform.nowMs = EveningMs;
    int shownBeforeMessage = -1;
    int notices = 0;
    QObject::connect(&player.game, &Game::changed, [&] { ++notices; });
    player.platform.onMessage = [&](const QString&) { shownBeforeMessage = notices; };

    player.game.beginJournal(QStringLiteral("/dev/full"));
    EXPECT_EQ(player.platform.messages, QStringList{JournalMessages::WriteFailed});
    player.platform.folderAnswers.push_back({Platform::FolderAnswer::Chosen, pictures.path()});
    player.game.chooseFolder();
    steps(player.game, 3);
    player.game.fullView();
    player.game.award(1);
    EXPECT_EQ(player.game.scoreboard().Scores[1], 14);
    EXPECT_EQ(player.platform.messages, QStringList{JournalMessages::WriteFailed});
    player.game.finishJournal();
    EXPECT_EQ(player.platform.messages.size(), 1);
    EXPECT_EQ(shownBeforeMessage, 0);
}

// A journal says its failure once, whether the first record or a later one fails, and
// writes nothing after it.
TEST(Journal, SaysItsFailureOnce)
{
    Journal full(QStringLiteral("/dev/full"));
    using Outcome = Journal::Outcome;
    EXPECT_EQ(full.record({{QStringLiteral("a"), QStringLiteral("1")}}), Outcome::FailedNow);
    EXPECT_EQ(full.record({{QStringLiteral("a"), QStringLiteral("2")}}), Outcome::FailedBefore);
    EXPECT_EQ(full.record({{QStringLiteral("a"), QStringLiteral("2")}}), Outcome::FailedBefore);
    EXPECT_EQ(full.finish(), Outcome::FailedBefore);
}

// Only the time changed: no record; anything else: a record with the time.
TEST(Journal, TheTimeAloneMakesNoRecord)
{
    ScratchFolder folder;
    const QString path = folder.pathOf(QStringLiteral("run.journal"));
    {
        Journal journal(path);
        using Outcome = Journal::Outcome;
        const QString time = QStringLiteral("time");
        EXPECT_EQ(
            journal.record(
                {{time, QStringLiteral("1")}, {QStringLiteral("a"), QStringLiteral("x")}}, time),
            Outcome::Written);
        EXPECT_EQ(
            journal.record(
                {{time, QStringLiteral("2")}, {QStringLiteral("a"), QStringLiteral("x")}}, time),
            Outcome::Written);
        EXPECT_EQ(
            journal.record(
                {{time, QStringLiteral("3")}, {QStringLiteral("a"), QStringLiteral("y")}}, time),
            Outcome::Written);
    }
    const JournalReading reading = JournalReader::readFile(path);
    EXPECT_EQ(reading.records, 2);
    EXPECT_EQ(reading.fields.at(QStringLiteral("time")), QStringLiteral("3"));
    EXPECT_EQ(reading.fields.at(QStringLiteral("a")), QStringLiteral("y"));
    EXPECT_FALSE(reading.ended);
}

// A picture name may hold commas, which also separate the parts of a record's row and of
// the last award: the name comes back whole.
TEST_F(ResumeTest, APictureNameWithCommasComesBackWhole)
{
    QImage picture(160, 120, QImage::Format_RGB32);
    picture.fill(QColor(90, 160, 30));
    const QString path = pictures.pathOf(QStringLiteral("Hund, Katze, Maus.bmp"));
    ASSERT_TRUE(picture.save(path, "BMP"));

    Player player(4711);
    startAndChooseFolder(player);
    player.game.BildLadenNachGbmp(path);
    player.game.fullView();
    player.game.award(1);
    ASSERT_TRUE(player.game.scoreboard().LastAward);

    Player resumed(1);
    resumed.game.resume(JournalReader::readFile(player.game.journal()->path()).fields);
    ASSERT_FALSE(resumed.game.record().rows().empty());
    EXPECT_EQ(resumed.game.record().rows().back().picture, QStringLiteral("Hund, Katze, Maus.bmp"));
    ASSERT_TRUE(resumed.game.scoreboard().LastAward);
    EXPECT_EQ(resumed.game.scoreboard().LastAward->path, path);
    expectSameState(resumed.game, player.game);
}

// The folder keeps the newest twenty journals: the run that finds twenty there removes the
// oldest and keeps its own.
TEST_F(ResumeTest, TheTwentyFirstRunRemovesTheOldestJournalAndKeepsItsOwn)
{
    QDir().mkpath(journalFolder());
    const std::string ended = JournalLine::format({1, true, {}});
    QStringList earlier;
    for (int day = 1; day <= JournalFolder::KeptJournals; ++day) {
        QFile file(JournalFolder::newJournalPath(journalFolder(),
                                                 QDateTime(QDate(2026, 11, day), QTime(20, 0))));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ended.data(), static_cast<qint64>(ended.size()));
        earlier << file.fileName();
    }
    Player player(4711);
    player.platform.todayDate = QDate(2026, 12, 17);
    player.platform.nowMs = EveningMs;
    EXPECT_FALSE(player.game.startJournal(journalFolder()));
    EXPECT_TRUE(player.platform.questions.isEmpty());

    const QStringList kept = JournalFolder::journals(journalFolder());
    ASSERT_TRUE(player.game.journal());
    EXPECT_EQ(kept.size(), JournalFolder::KeptJournals);
    EXPECT_EQ(kept.front(), player.game.journal()->path()) << "the new journal stays";
    EXPECT_FALSE(kept.contains(earlier.front())) << "the oldest goes";
    EXPECT_TRUE(kept.contains(earlier[1]));
    EXPECT_TRUE(QFileInfo::exists(player.game.journal()->path()));
}

// A run killed before its first record reached the disk left a journal without any game:
// the next start offers nothing to resume and starts as always.
TEST_F(ResumeTest, AJournalWithoutARecordOffersNoResume)
{
    struct Case {
        const char* name;
        QByteArray content;
    };
    const Case cases[] = {
        {"an empty journal", {}},
        {"half a first record", "Q1 1 b.round=3 b.scores=5%2C0%2C0"},
        {"a first record that fails its checksum", "Q1 1 b.round=3 00000000\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(journalFolder()).removeRecursively();
        QDir().mkpath(journalFolder());
        QFile file(JournalFolder::newJournalPath(journalFolder(),
                                                 QDateTime(QDate(2026, 12, 17), QTime(19, 0))));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();

        Player player(4711);
        player.platform.nowMs = EveningMs;
        player.platform.yesNoAnswers.push_back(true);
        EXPECT_FALSE(player.game.startJournal(journalFolder()));
        EXPECT_TRUE(player.platform.questions.isEmpty());
        EXPECT_EQ(player.game.scoreboard().Round, 0);
        EXPECT_EQ(JournalFolder::journals(journalFolder()).size(), 2);
    }
}

// A journal written by an earlier version of the game (kept under tests/data): a game of
// three pictures in sequence order, four groups, changed settings, awards, a wrong answer,
// a score correction and buzzes, killed after the last award. It resumes with every part
// of its state. Its pictures are gone: the state is there all the same.
TEST_F(ResumeTest, AJournalOfAnEarlierVersionResumes)
{
    QFile fixture(QStringLiteral(QUIBLET_TEST_DATA "/journal-quiz-evening.txt"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QDir().mkpath(journalFolder());
    QFile kept(journalFolder() + QStringLiteral("/quiblet-2026-12-17-201500.journal"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write(fixture.readAll());
    kept.close();

    Player player(99);
    player.platform.todayDate = QDate(2026, 12, 18);
    player.platform.nowMs = EveningMs;
    player.platform.yesNoAnswers.push_back(true);
    ASSERT_TRUE(player.game.startJournal(journalFolder()));
    ASSERT_EQ(player.platform.presetYesQuestions.size(), 1);
    EXPECT_EQ(player.platform.presetYesQuestions.front(),
              QStringLiteral("Das letzte Spiel wurde nicht ordnungsgemäß beendet.\rEs stand am "
                             "17.12.2026 um 20:19 Uhr in Runde 3, vorn lag Gruppe B mit 34 "
                             "Punkten.\r\rSoll dieses Spiel fortgesetzt werden?"));
    EXPECT_TRUE(player.platform.messages.isEmpty())
        << player.platform.messages.join(' ').toStdString();

    Game& game = player.game;
    const QString folder = QStringLiteral("/tmp/Quizabend/");
    const QString first = folder + QStringLiteral("Hund, Katze, Maus.bmp");
    const QString second = folder + QStringLiteral("Löwe.bmp");
    const QString third = folder + QStringLiteral("Zebra im Zoo.bmp");

    const GameSettings& s = game.settings();
    EXPECT_EQ(s.CurrentPicturePath, third);
    EXPECT_EQ(s.PictureSize, 0);
    EXPECT_EQ(s.RevealMode, 1);
    EXPECT_EQ(s.ShowPoints, 0);
    EXPECT_EQ(s.NoiseLevel, 3);
    EXPECT_EQ(s.PictureOrder, 1);
    EXPECT_EQ(s.CaptionFontName, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(s.CaptionFontSize, 30);
    EXPECT_EQ(s.CaptionFontColor, 0x00FFFF);
    EXPECT_EQ(s.CaptionBackColor, 0x202020);
    EXPECT_FALSE(s.ShowTips);
    EXPECT_EQ(s.GroupCount, 4);
    EXPECT_FALSE(s.CaptionAtOnce);
    EXPECT_TRUE(s.NoiseEnabled);

    const RevealState& reveal = game.revealState();
    EXPECT_EQ(std::count(reveal.Covered.begin(), reveal.Covered.end(), 1), 0);
    EXPECT_EQ(reveal.LastUncovered, 12);
    EXPECT_TRUE(reveal.FullView);
    EXPECT_FALSE(game.tips().StartTipVisible);
    EXPECT_FALSE(game.tips().MenuHintVisible);
    EXPECT_TRUE(game.tips().MenuBarVisible);

    const Scoreboard& b = game.scoreboard();
    EXPECT_EQ(b.Scores, (std::array<int, 11>{0, 0, 34, 14, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(b.RemainingPoints, 14);
    EXPECT_EQ(b.Round, 3);
    EXPECT_EQ(b.AwardedPictures, first + second + third);
    ASSERT_TRUE(b.LastAward);
    EXPECT_EQ(b.LastAward->group, 2);
    EXPECT_EQ(b.LastAward->points, 14);
    EXPECT_EQ(b.LastAward->path, third);
    EXPECT_TRUE(b.LastAward->fieldWasVisible);
    EXPECT_EQ(b.PictureAwardGroup, 2);
    EXPECT_EQ(b.PointsText, QStringLiteral(" Punkte: 14"));
    EXPECT_EQ(b.RoundText, QStringLiteral("3. Runde"));
    EXPECT_TRUE(b.PointsVisible);
    EXPECT_TRUE(b.RoundVisible);
    EXPECT_EQ(b.ScoreTexts[2], QStringLiteral("B: 34"));
    EXPECT_EQ(b.ScoreTexts[3], QStringLiteral("C: 14"));
    EXPECT_EQ(b.ScoreTexts[1], QStringLiteral("0"));
    EXPECT_EQ(b.ScoreVisible, (std::array<bool, 11>{false, false, true, true, false, false, false,
                                                    false, false, false, false}));
    EXPECT_EQ(b.ButtonVisible, (std::array<bool, 11>{false, true, true, true, true, false, false,
                                                     false, false, false, false}));

    using Kind = GameRecord::Row::Kind;
    const auto row = [](Kind kind, int round, int group, int points, const char* picture) {
        return GameRecord::Row{kind, round, QString::fromUtf8(picture), group, points};
    };
    const std::vector<GameRecord::Row> rows = {
        row(Kind::Round, 1, 2, 14, "Hund, Katze, Maus.bmp"),
        row(Kind::Wrong, 2, 1, 0, "Löwe.bmp"),
        row(Kind::Round, 2, 3, 14, "Löwe.bmp"),
        row(Kind::Correction, 2, 2, 6, ""),
        row(Kind::Wrong, 3, 4, 0, "Zebra im Zoo.bmp"),
        row(Kind::Round, 3, 2, 14, "Zebra im Zoo.bmp"),
    };
    EXPECT_EQ(game.record().rows(), rows);

    EXPECT_EQ(game.shownList().text(), first + second + third);
    TileCheckBoxes::Ticks allTicked;
    allTicked.fill(true);
    EXPECT_EQ(game.tiles().ticks(), allTicked);
    EXPECT_EQ(game.scene().FillColor().rgba(), 4280295456u);
    EXPECT_FALSE(game.scene().ShowsBlack());

    using namespace std::chrono;
    const BuzzState::Clock::time_point t0(seconds(1090));
    const std::vector<BuzzState::Buzz> buzzes = {{4, t0, 14}, {2, t0 + milliseconds(40), 14}};
    EXPECT_EQ(game.buzzes().order, buzzes);
    EXPECT_TRUE(game.buzzes().lockedOut[4]);
    EXPECT_EQ(std::count(game.buzzes().lockedOut.begin(), game.buzzes().lockedOut.end(), true), 1);
    EXPECT_TRUE(game.buzzes().decided);

    // The generator goes on where the killed game's stood.
    EXPECT_EQ(GameTestAccess::random(game).position(), (Random::Position{4711, 112503}));
}

// A journal damaged in its middle (one flipped bit) resumes up to the damage and is then
// cut back there, so that it is not offered again; what stood after the damage, whole
// records most of it, is kept aside byte for byte, never deleted.
TEST_F(ResumeTest, ADamagedJournalIsKeptAsideWhole)
{
    QString oldJournal;
    {
        Player first(4711);
        startAndChooseFolder(first);
        for (int i = 0; i < 40; ++i)
            first.game.uncoverStep();
        oldJournal = first.game.journal()->path();
    } // killed
    QFile file(oldJournal);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    const qsizetype middle = bytes.size() / 2;
    bytes[middle] = static_cast<char>(bytes[middle] ^ 0x04);
    ASSERT_TRUE(file.seek(0));
    ASSERT_EQ(file.write(bytes), bytes.size());
    file.close();
    const JournalReading beforeTheDamage = JournalReader::read(bytes);
    ASSERT_GT(beforeTheDamage.records, 0);
    ASSERT_LT(beforeTheDamage.goodBytes, middle + 1);

    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Ja" : "Nein");
        QFile::remove(JournalFolder::damagedCopyPath(oldJournal));
        QFile restore(oldJournal);
        ASSERT_TRUE(restore.open(QIODevice::WriteOnly | QIODevice::Truncate));
        restore.write(bytes);
        restore.close();

        Player second(99);
        second.platform.nowMs = EveningMs + (yes ? 3600000 : 7200000);
        second.platform.yesNoAnswers.push_back(yes);
        EXPECT_EQ(second.game.startJournal(journalFolder()), yes);
        EXPECT_EQ(second.game.scoreboard().Round,
                  yes ? summarize(beforeTheDamage.fields).round : 0);
        QFile aside(JournalFolder::damagedCopyPath(oldJournal));
        ASSERT_TRUE(aside.open(QIODevice::ReadOnly)) << "no copy of the damaged journal";
        EXPECT_EQ(aside.readAll(), bytes);
        const JournalReading cut = JournalReader::readFile(oldJournal);
        EXPECT_TRUE(cut.ended);
        EXPECT_EQ(cut.records, beforeTheDamage.records + 1);
        EXPECT_EQ(cut.fields, beforeTheDamage.fields);
        second.game.finishJournal();
        for (const QString& journal : JournalFolder::journals(journalFolder())) {
            if (journal != oldJournal)
                QFile::remove(journal);
        }
    }
}

// Every kept journal is looked at for a game that did not end cleanly, not only the one
// with the newest name: a run with the clock set ahead, ended cleanly, named after the
// crashed one, hides nothing. A finished journal whose middle is damaged is no crash.
TEST_F(ResumeTest, ACrashedGameIsFoundBehindAJournalWithALaterName)
{
    QString crashed;
    {
        Player first(4711);
        startAndChooseFolder(first);
        steps(first.game, 3);
        crashed = first.game.journal()->path();
    } // killed
    {
        // Ended cleanly, named a half year later.
        Journal clockAhead(JournalFolder::newJournalPath(
            journalFolder(), QDateTime(QDate(2027, 6, 1), QTime(20, 0))));
        clockAhead.record({{QStringLiteral("b.round"), QStringLiteral("0")}});
        clockAhead.finish();
    }
    ASSERT_NE(JournalFolder::journals(journalFolder()).front(), crashed);

    Player later(99);
    later.platform.nowMs = EveningMs + 3600000;
    later.platform.yesNoAnswers.push_back(true);
    EXPECT_TRUE(later.game.startJournal(journalFolder()));
    EXPECT_EQ(later.platform.presetYesQuestions.size(), 1);
    EXPECT_EQ(later.game.scoreboard().Round, 1);
}

// The journal's generator position is read only up to what the game lets its generator
// draw: a damaged or hostile journal claiming more (2^40 numbers took a quarter of an
// hour to reach) resumes at once, with the generator where it stood.
TEST_F(ResumeTest, AGeneratorPositionBeyondAnEveningIsDamage)
{
    struct Case {
        const char* name;
        std::uint64_t drawn;
        bool taken;
    };
    const Case cases[] = {
        {"as far as the game lets its generator go", Random::RenewAfter, true},
        {"the most a journal may claim", Random::MaxDrawn, true},
        {"just beyond", Random::MaxDrawn + 1, false},
        {"2^32", std::uint64_t{1} << 32, false},
        {"2^40", std::uint64_t{1} << 40, false},
        {"the largest number", std::numeric_limits<std::uint64_t>::max(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString position = QStringLiteral("4711,") + QString::number(c.drawn);
        Player player(99);
        const Random::Position before = GameTestAccess::random(player.game).position();
        // A position past the bound is refused before any draw: the test's time limit
        // catches a resume that would seek it.
        player.game.resume(
            {{QStringLiteral("random"), position}, {QStringLiteral("c.random"), position}});
        const Random::Position now = GameTestAccess::random(player.game).position();
        if (!c.taken)
            EXPECT_EQ(now, before);
        else if (c.drawn <= Random::RenewAfter)
            EXPECT_EQ(now, (Random::Position{4711, c.drawn}));
        else // taken, and renewed as the resume ended
            EXPECT_TRUE(now.drawn == 0 && now.seed != 4711 && now.seed != before.seed);
        EXPECT_EQ(parts(player.game).compositionStart.random,
                  (c.taken ? Random::Position{4711, c.drawn} : Random::Position{}));
    }
}

// The game never lets its generator stand so far that a resume would take long to reach
// it: once it has drawn more than Random::RenewAfter numbers, the operation that drew them
// ends with the generator seeded afresh from its own next number. The journal keeps that,
// and the resumed game goes on with the same squares.
TEST_F(ResumeTest, AFarGeneratorIsRenewedAndTheResumeGoesOnAlike)
{
    Player first(4711);
    startAndChooseFolder(first);
    steps(first.game, 2);
    GameTestAccess::random(first.game).moveTo({4711, Random::RenewAfter - 5});
    steps(first.game, 1);
    EXPECT_LT(GameTestAccess::random(first.game).position().drawn, Random::RenewAfter);
    EXPECT_NE(GameTestAccess::random(first.game).position().seed, 4711u);
    steps(first.game, 1);

    Player second(99);
    second.game.resume(JournalReader::readFile(first.game.journal()->path()).fields);
    expectSameState(second.game, first.game);
    steps(first.game, 2);
    steps(second.game, 2);
    expectSameState(second.game, first.game);
}

// A field of several MiB (here a list of shown pictures grown that long) never makes a line
// longer than the reader takes: the record is spread over lines it reads, and the journal
// of the next run, which begins with the whole state, reads back whole.
TEST(Journal, NeverWritesALineTheReaderRefuses)
{
    ScratchFolder folder;
    const QString path = folder.pathOf(QStringLiteral("run.journal"));
    // Characters that grow when encoded: an umlaut (six bytes), a sign outside the basic
    // plane (twelve bytes for two UTF-16 units) and a percent sign (three).
    QString huge;
    while (huge.size() < JournalReader::MaxLineBytes / 3)
        huge += QStringLiteral("Bild-ä-\U0001F600-%/");
    const JournalLine::Fields state = {{QStringLiteral("a"), QStringLiteral("1")},
                                       {QStringLiteral("shown"), huge},
                                       {QStringLiteral("z"), huge.left(1000)}};
    JournalLine::Fields grown = state;
    grown[QStringLiteral("shown")] += huge;
    grown[QStringLiteral("z")] = huge;
    {
        Journal journal(path);
        EXPECT_EQ(journal.record(state), Journal::Outcome::Written);
        EXPECT_EQ(journal.record(grown), Journal::Outcome::Written);
        EXPECT_EQ(journal.finish(), Journal::Outcome::Written);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    for (const QByteArray& line : bytes.split('\n'))
        EXPECT_LE(line.size(), JournalReader::MaxLineBytes);
    const JournalReading reading = JournalReader::readFile(path);
    EXPECT_TRUE(reading.ended);
    EXPECT_EQ(reading.goodBytes, bytes.size());
    EXPECT_TRUE(reading.fields == grown) << "the fields differ";
}

} // namespace
