#include "journal/KeptScoreExport.h"

#include "FakePlatform.h"
#include "ScratchFolder.h"
#include "SeededGame.h"
#include "game/Game.h"
#include "journal/JournalFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

constexpr int EveningMs = (20 * 3600 + 15 * 60) * 1000; // 20:15

using Player = SeededGame;

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void steps(Game& game, int count)
{
    for (int i = 0; i < count; ++i)
        game.uncoverStep();
}

// An evening's play: rounds with and without award, an award taken back and given on, a
// correction, a new game and a round after it.
void playAnEvening(Game& game, FakePlatform& platform)
{
    game.changeSettings([](GameSettings& s) { s.GroupCount = 4; });
    steps(game, 3);
    game.fullView();
    game.award(2);
    steps(game, 2);
    game.fullView();
    game.award(1);
    game.undoAward();
    game.award(3);
    platform.inputAnswers.push_back(QStringLiteral("C: 20"));
    game.correctScore(3);
    steps(game, 4);
    platform.yesNoAnswers.push_back(true);
    game.newGame();
    steps(game, 2);
    game.fullView();
    game.award(4);
}

class KeptScoreExportTest : public testing::Test {
protected:
    KeptScoreExportTest()
    {
        const QColor colours[] = {QColor(200, 40, 40), QColor(40, 200, 40), QColor(40, 40, 200),
                                  QColor(200, 200, 40)};
        int i = 0;
        for (const QColor& colour : colours) {
            QImage picture(80, 60, QImage::Format_RGB32);
            picture.fill(colour);
            EXPECT_TRUE(
                picture.save(pictures.pathOf(QStringLiteral("Bild %1.bmp").arg(++i)), "BMP"));
        }
    }

    QString stateFolder() const { return state.path() + QStringLiteral("quiblet"); }

    // A run of its own, journaled in a folder of its own, so that nothing of the running
    // game's start (the resume question, the end mark after it) touches its journal.
    std::unique_ptr<Player> earlierRun(const QDate& day)
    {
        auto player = std::make_unique<Player>(4711);
        player->platform.todayDate = day;
        player->platform.nowMs = EveningMs;
        EXPECT_FALSE(player->game.startJournal(earlier.path() + day.toString(Qt::ISODate)));
        player->platform.folderAnswers.push_back({Platform::FolderAnswer::Chosen, pictures.path()});
        player->game.chooseFolder();
        return player;
    }

    // What the game itself exports now, as bytes.
    QByteArray ownExport(Player& player)
    {
        const QString path = exports.pathOf(QStringLiteral("eigener.csv"));
        QFile::remove(path);
        player.platform.saveAnswers.push_back(path);
        player.game.exportScores();
        EXPECT_TRUE(player.platform.messages.isEmpty())
            << player.platform.messages.join(' ').toStdString();
        return contentOf(path);
    }

    // The journal into the state folder as the kept journal of a run started at that time.
    QString keep(const QString& journal, const QDateTime& started)
    {
        const QString kept = JournalFolder::newJournalPath(stateFolder(), started);
        EXPECT_TRUE(QFile::copy(journal, kept));
        return kept;
    }

    // The running game: its own journal in the state folder and a round played.
    std::unique_ptr<Player> runningGame()
    {
        auto player = std::make_unique<Player>(99);
        player->platform.todayDate = QDate(2026, 12, 17);
        player->platform.nowMs = EveningMs;
        player->game.startJournal(stateFolder());
        player->platform.folderAnswers.push_back({Platform::FolderAnswer::Chosen, pictures.path()});
        player->game.chooseFolder();
        steps(player->game, 2);
        player->game.fullView();
        player->game.award(1);
        return player;
    }

    ScratchFolder pictures;
    ScratchFolder earlier;
    ScratchFolder state;
    ScratchFolder exports;
};

// The export of a kept game is the export the game made itself before it ended: after a
// clean end, after a kill, and after a kill that cut its last record in half (the game as
// it stood before that record). A journal without any game offers nothing, and the quiz
// master is told so.
TEST_F(KeptScoreExportTest, AKeptGameExportsAsTheGameItselfDid)
{
    const QDate day(2026, 12, 10);
    const QDateTime started(day, QTime(20, 0));
    enum class Kept {
        WhileTheGameRuns,
        // The running game's start finds it, asks to resume it and is told "Nein".
        BeforeTheGameStarts
    };
    struct Case {
        const char* name;
        // Puts a journal (or none) into the state folder; returns what the export of the
        // kept game must write, or nothing when no game is to be offered.
        std::function<std::optional<QByteArray>()> keepAJournal;
        Kept when = Kept::WhileTheGameRuns;
    };
    const auto cutInTheLastRecord = [&]() -> std::optional<QByteArray> {
        auto run = earlierRun(day);
        playAnEvening(run->game, run->platform);
        steps(run->game, 1);
        run->game.fullView();
        const QByteArray before = ownExport(*run);
        // The award is the record cut in half.
        const qint64 goodSize = QFileInfo(run->game.journal()->path()).size();
        run->game.award(1);
        EXPECT_NE(ownExport(*run), before) << "the award changes the export";
        const QString kept = keep(run->game.journal()->path(), started);
        QFile file(kept);
        EXPECT_GT(file.size(), goodSize + 10);
        EXPECT_TRUE(file.resize(goodSize + (file.size() - goodSize) / 2));
        return before;
    };
    const Case cases[] = {
        {"a game that ended cleanly",
         [&]() -> std::optional<QByteArray> {
             auto run = earlierRun(day);
             playAnEvening(run->game, run->platform);
             const QByteArray expected = ownExport(*run);
             const QString journal = run->game.journal()->path();
             run->game.finishJournal();
             keep(journal, started);
             return expected;
         }},
        {"a game killed in play",
         [&]() -> std::optional<QByteArray> {
             auto run = earlierRun(day);
             playAnEvening(run->game, run->platform);
             keep(run->game.journal()->path(), started);
             return ownExport(*run);
         }},
        {"a game killed in the middle of writing its last record", cutInTheLastRecord},
        {"the same, not resumed at the next start", cutInTheLastRecord, Kept::BeforeTheGameStarts},
        {"an empty journal",
         [&]() -> std::optional<QByteArray> {
             QDir().mkpath(stateFolder());
             QFile file(JournalFolder::newJournalPath(stateFolder(), started));
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             return std::nullopt;
         }},
        {"a run in which nothing was played",
         [&]() -> std::optional<QByteArray> {
             auto run = earlierRun(day);
             keep(run->game.journal()->path(), started);
             return std::nullopt;
         }},
        {"no kept games at all", []() { return std::nullopt; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(stateFolder()).removeRecursively();
        QDir(earlier.path()).removeRecursively();
        QDir().mkpath(earlier.path());
        // The running game is never listed: its own export is "Punkte exportieren…".
        std::unique_ptr<Player> running;
        if (c.when == Kept::WhileTheGameRuns)
            running = runningGame();
        const std::optional<QByteArray> expected = c.keepAJournal();
        if (c.when == Kept::BeforeTheGameStarts) {
            running = runningGame();
            EXPECT_EQ(running->platform.presetYesQuestions.size(), 1);
        }
        FakePlatform& platform = running->platform;
        const QString target = exports.pathOf(QStringLiteral("früher.csv"));
        QFile::remove(target);
        platform.listAnswers.push_back(0);
        platform.saveAnswers.push_back(target);
        running->game.exportKeptScores();

        if (!expected) {
            EXPECT_EQ(platform.messages, QStringList{KeptScoreExport::NoKeptGames});
            EXPECT_TRUE(platform.listRequests.empty());
            EXPECT_TRUE(platform.saveRequests.empty());
            EXPECT_FALSE(QFile::exists(target));
            continue;
        }
        EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(' ').toStdString();
        ASSERT_EQ(platform.listRequests.size(), 1u);
        EXPECT_EQ(platform.listRequests[0].caption, KeptScoreExport::Caption);
        EXPECT_EQ(platform.listRequests[0].prompt, KeptScoreExport::Prompt);
        EXPECT_EQ(platform.listRequests[0].entries.size(), 1);
        // The kept game's own folder and day.
        ASSERT_EQ(platform.saveRequests.size(), 1u);
        EXPECT_EQ(platform.saveRequests[0].startFolder, pictures.path());
        EXPECT_EQ(platform.saveRequests[0].fileName,
                  QStringLiteral("Quiblet-Punkte-2026-12-10.csv"));
        EXPECT_EQ(contentOf(target).toStdString(), expected->toStdString());
    }
}

// Several kept games: listed newest first by when they stopped, their round and leading
// group; the chosen one is exported; Cancel in the list or in the save dialog writes
// nothing.
TEST_F(KeptScoreExportTest, TheChosenOfSeveralKeptGamesIsExported)
{
    QByteArray firstExport;
    {
        auto run = earlierRun(QDate(2026, 12, 3));
        steps(run->game, 2);
        run->game.fullView();
        run->game.award(2);
        firstExport = ownExport(*run);
        keep(run->game.journal()->path(), QDateTime(QDate(2026, 12, 3), QTime(19, 30)));
    }
    QByteArray secondExport;
    {
        auto run = earlierRun(QDate(2026, 12, 10));
        run->platform.nowMs = EveningMs + 2 * 3600 * 1000;
        playAnEvening(run->game, run->platform);
        secondExport = ownExport(*run);
        keep(run->game.journal()->path(), QDateTime(QDate(2026, 12, 10), QTime(20, 0)));
    }
    ASSERT_NE(firstExport, secondExport);
    auto running = runningGame();
    FakePlatform& platform = running->platform;
    const QString target = exports.pathOf(QStringLiteral("früher.csv"));

    struct Case {
        const char* name;
        std::optional<int> chosen;
        std::optional<QString> saved;
        std::optional<QByteArray> written;
    };
    const Case cases[] = {
        {"Cancel in the list", std::nullopt, target, std::nullopt},
        {"Cancel in the save dialog", 0, std::nullopt, std::nullopt},
        {"the older game", 1, target, firstExport},
        {"the newer game", 0, target, secondExport},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(target);
        platform.listRequests.clear();
        platform.saveRequests.clear();
        platform.listAnswers = {c.chosen};
        platform.saveAnswers = {c.saved};
        running->game.exportKeptScores();

        ASSERT_EQ(platform.listRequests.size(), 1u);
        EXPECT_EQ(platform.listRequests[0].entries.join(u'\n').toStdString(),
                  "10.12.2026, 22:15 Uhr: Runde 1, vorn Gruppe D mit 15 Punkten\n"
                  "03.12.2026, 20:15 Uhr: Runde 1, vorn Gruppe B mit 15 Punkten");
        EXPECT_EQ(platform.saveRequests.size(), c.chosen ? 1u : 0u);
        if (c.written)
            EXPECT_EQ(contentOf(target).toStdString(), c.written->toStdString());
        else
            EXPECT_FALSE(QFile::exists(target));
        EXPECT_TRUE(platform.messages.isEmpty()) << platform.messages.join(' ').toStdString();
    }
}

// A picture name may hold commas, which also separate the parts of a record's row in the
// journal: the kept game's export names the picture whole, as the game's own export did.
TEST_F(KeptScoreExportTest, APictureNameWithCommasIsExportedWhole)
{
    QImage picture(80, 60, QImage::Format_RGB32);
    picture.fill(QColor(90, 160, 30));
    const QString path = exports.pathOf(QStringLiteral("Hund, Katze, Maus.bmp"));
    ASSERT_TRUE(picture.save(path, "BMP"));
    QByteArray expected;
    {
        auto run = earlierRun(QDate(2026, 12, 10));
        run->game.BildLadenNachGbmp(path);
        run->game.fullView();
        run->game.award(2);
        expected = ownExport(*run);
        keep(run->game.journal()->path(), QDateTime(QDate(2026, 12, 10), QTime(20, 0)));
    }
    ASSERT_TRUE(expected.contains("Hund, Katze, Maus.bmp")) << expected.toStdString();

    auto running = runningGame();
    const QString target = exports.pathOf(QStringLiteral("früher.csv"));
    running->platform.listAnswers.push_back(0);
    running->platform.saveAnswers.push_back(target);
    running->game.exportKeptScores();
    EXPECT_EQ(contentOf(target).toStdString(), expected.toStdString());
}

} // namespace
