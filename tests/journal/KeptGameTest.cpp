#include "journal/KeptGame.h"

#include "ScratchFolder.h"
#include "journal/JournalFolder.h"
#include "journal/JournalLine.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(KeptGames, DescribeNamesTheStopTheRoundAndTheLeader)
{
    struct Case {
        JournalSummary summary;
        QString expected;
    };
    const Case cases[] = {
        {{QDateTime(QDate(2026, 12, 10), QTime(22, 5)), 12, 2, 45, true},
         QStringLiteral("10.12.2026, 22:05 Uhr: Runde 12, vorn Gruppe B mit 45 Punkten")},
        {{QDateTime(QDate(2027, 1, 2), QTime(9, 30)), 3, 10, 7, true},
         QStringLiteral("02.01.2027, 09:30 Uhr: Runde 3, vorn Gruppe J mit 7 Punkten")},
        {{QDateTime(QDate(2027, 1, 2), QTime(9, 30)), 0, 0, 0, true},
         QStringLiteral("02.01.2027, 09:30 Uhr: Runde 0, keine Gruppe mit Punkten")},
        {{QDateTime(), 4, 1, 16, true},
         QStringLiteral("Zeit unbekannt: Runde 4, vorn Gruppe A mit 16 Punkten")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeptGames::describe(c.summary), c.expected);
}

std::string record(std::uint64_t number, const JournalLine::Fields& fields)
{
    JournalLine::Record r;
    r.number = number;
    r.changes = JournalLine::changesBetween({}, fields);
    return JournalLine::format(r);
}

// Only journals of games are offered, newest first: not the running game's, not one of a run
// in which nothing was played, and not a record that a damaged line holds.
TEST(KeptGames, AreTheJournalsOfPlayedGamesButTheRunningOne)
{
    ScratchFolder scratch;
    const QString folder = scratch.path() + QStringLiteral("quiblet");
    const auto journal = [&](int day, const std::string& content) {
        const QString path =
            JournalFolder::newJournalPath(folder, QDateTime(QDate(2026, 12, day), QTime(20, 0)));
        scratch.addFile(QStringLiteral("quiblet/") + QFileInfo(path).fileName(),
                        QByteArray::fromStdString(content));
        return path;
    };
    const JournalLine::Fields played{
        {QStringLiteral("time"), QStringLiteral("2026-12-01T22:10:00")},
        {QStringLiteral("b.round"), QStringLiteral("2")},
        {QStringLiteral("b.scores"), QStringLiteral("0,16,0,0,0,0,0,0,0,0")},
        {QStringLiteral("row.0"), QStringLiteral("0,1,0,,a.jpg")}};
    const JournalLine::Fields idle{{QStringLiteral("time"), QStringLiteral("2026-12-02T20:00:00")},
                                   {QStringLiteral("b.round"), QStringLiteral("0")}};
    const QString older = journal(1, record(1, played));
    journal(2, record(1, idle));
    std::string damaged = record(2, played);
    damaged[damaged.size() / 2] ^= 1;
    journal(3, record(1, idle) + damaged);
    journal(4, "");
    const QString newer = journal(5, record(1, played) + record(2, idle));
    const QString running = journal(6, record(1, played));
    scratch.addFile(QStringLiteral("quiblet/quiblet.ini"), "no journal");

    const std::vector<KeptGame> games = KeptGames::inFolder(folder, running);
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].journal, newer);
    EXPECT_EQ(games[1].journal, older);
    EXPECT_EQ(games[1].summary.round, 2);
    EXPECT_EQ(games[1].summary.leadingGroup, 2);
    EXPECT_EQ(games[1].summary.stopped, QDateTime(QDate(2026, 12, 1), QTime(22, 10)));
    EXPECT_EQ(games[1].fields().at(QStringLiteral("row.0")), QStringLiteral("0,1,0,,a.jpg"));

    EXPECT_EQ(KeptGames::inFolder(folder, QString()).size(), 3u) << "no running game";
    EXPECT_TRUE(KeptGames::inFolder(QString(), running).empty());
}

// The peak of the process's resident memory in KiB since the last resetPeak().
long peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return -1;
}
bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// Twenty kept journals of long games ("Punkte eines früheren Spiels exportieren…") are read
// one at a time, and of each only what its entry in the list names is kept: the listing
// holds about one journal's lines at a time, not all twenty games.
TEST(KeptGames, AreReadOneAtATime)
{
    ScratchFolder scratch;
    const QString folder = scratch.path() + QStringLiteral("quiblet");
    JournalLine::Record record;
    record.number = 1;
    record.changes = {{QStringLiteral("time"), {}, QStringLiteral("2026-12-01T22:10:00")},
                      {QStringLiteral("b.round"), {}, QStringLiteral("30000")},
                      {QStringLiteral("b.scores"), {}, QStringLiteral("0,16,0,0,0,0,0,0,0,0")}};
    constexpr int Rows = 30000;
    for (int i = 0; i < Rows; ++i)
        record.changes.push_back(
            {QStringLiteral("row.") + QString::number(i),
             {},
             QStringLiteral("0,%1,2,14,Ein ziemlich langer Bildname Nummer %1.jpg").arg(i)});
    const QByteArray journal = QByteArray::fromStdString(JournalLine::format(record));
    ASSERT_LT(journal.size(), 4 * 1024 * 1024);
    for (int day = 1; day <= 20; ++day) {
        const QString path =
            JournalFolder::newJournalPath(folder, QDateTime(QDate(2026, 12, day), QTime(20, 0)));
        scratch.addFile(QStringLiteral("quiblet/") + QFileInfo(path).fileName(), journal);
    }

    ASSERT_TRUE(resetPeak()) << "the peak cannot be measured here";
    const long before = peakKiB();
    const std::vector<KeptGame> games = KeptGames::inFolder(folder, QString());
    const long grown = peakKiB() - before;
    ASSERT_EQ(games.size(), 20u);
    EXPECT_EQ(games.front().summary.round, 30000);
    EXPECT_EQ(games.front().fields().size(), static_cast<std::size_t>(Rows) + 3);
    // One game held whole takes about 8 MiB here; twenty, all held, over 150 MiB.
#if !defined(__SANITIZE_ADDRESS__) // whose quarantine keeps freed memory: no peak to tell
    EXPECT_LT(grown, 40 * 1024) << "KiB grown while listing";
#else
    (void)grown;
#endif
}

} // namespace
