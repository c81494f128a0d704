#include "journal/JournalReader.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

using How = JournalLine::Change::How;

std::string record(std::uint64_t number, const QString& key, const QString& value)
{
    JournalLine::Record r;
    r.number = number;
    r.changes = {{key, How::Set, value}};
    return JournalLine::format(r);
}

std::string endRecord(std::uint64_t number)
{
    JournalLine::Record r;
    r.number = number;
    r.end = true;
    return JournalLine::format(r);
}

QByteArray bytes(const std::string& text)
{
    return QByteArray::fromStdString(text);
}

// A journal is good up to its first damaged record: the reading gives the state of the
// records before it and says where they end, and nothing after it counts.
TEST(JournalReader, ReadsUpToTheFirstDamagedRecord)
{
    const std::string first = record(1, QStringLiteral("round"), QStringLiteral("1"));
    const std::string second = record(2, QStringLiteral("round"), QStringLiteral("2"));
    const std::string third = record(3, QStringLiteral("round"), QStringLiteral("3"));
    std::string damagedSecond = second;
    damagedSecond[damagedSecond.size() / 2] ^= 0x01;
    struct Case {
        const char* name;
        std::string journal;
        QString round; // empty: no state at all
        int records;
        qsizetype goodBytes;
        bool ended = false;
    };
    const auto size = [](const std::string& s) { return static_cast<qsizetype>(s.size()); };
    const Case cases[] = {
        {"empty", "", QString(), 0, 0},
        {"whole", first + second + third, QStringLiteral("3"), 3, size(first + second + third)},
        {"last cut off", first + second + third.substr(0, 10), QStringLiteral("2"), 2,
         size(first + second)},
        {"last without its line end", first + second + third.substr(0, third.size() - 1),
         QStringLiteral("2"), 2, size(first + second)},
        {"middle damaged", first + damagedSecond + third, QStringLiteral("1"), 1, size(first)},
        {"reordered", first + third + second, QStringLiteral("1"), 1, size(first)},
        {"repeated", first + first + second, QStringLiteral("1"), 1, size(first)},
        {"not starting at one", second + third, QString(), 0, 0},
        {"zero bytes", first + std::string(3, '\0') + "\n" + second, QStringLiteral("1"), 1,
         size(first)},
        {"ended", first + second + endRecord(3), QStringLiteral("2"), 3,
         size(first + second + endRecord(3)), true},
        {"records after the end do not count",
         first + endRecord(2) + record(3, QStringLiteral("round"), QStringLiteral("9")),
         QStringLiteral("1"), 2, size(first + endRecord(2)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const JournalReading reading = JournalReader::read(bytes(c.journal));
        EXPECT_EQ(reading.records, c.records);
        EXPECT_EQ(reading.goodBytes, c.goodBytes);
        EXPECT_EQ(reading.ended, c.ended);
        if (c.round.isEmpty())
            EXPECT_TRUE(reading.fields.empty());
        else
            EXPECT_EQ(reading.fields.at(QStringLiteral("round")), c.round);
    }
}

// A line longer than any record of the game is damage, however it ends.
TEST(JournalReader, AHugeLineEndsTheReading)
{
    const std::string first = record(1, QStringLiteral("a"), QStringLiteral("1"));
    const std::string huge =
        record(2, QStringLiteral("a"), QString(JournalReader::MaxLineBytes, u'x'));
    const JournalReading reading = JournalReader::read(bytes(first + huge));
    EXPECT_EQ(reading.records, 1);
    EXPECT_EQ(reading.fields.at(QStringLiteral("a")), QStringLiteral("1"));
}

// A journal of a long evening, a hundred thousand short records, is read from its file
// whole, or filtered to the keys asked for. (Reading each line into room for the longest
// line took 24 s here; the speed is for the benchmarks, not for this test.)
TEST(JournalReader, ALongJournalFileIsReadWholeWithOrWithoutAFilter)
{
    ScratchFolder folder;
    std::string journal;
    constexpr int Records = 100000;
    for (int i = 1; i <= Records; ++i)
        journal +=
            record(static_cast<std::uint64_t>(i), QStringLiteral("row.") + QString::number(i),
                   QStringLiteral("0,%1,2,14,Bild %1.jpg").arg(i));
    const QString path = folder.addFile(QStringLiteral("long.journal"), bytes(journal));
    for (const bool filtered : {false, true}) {
        SCOPED_TRACE(filtered ? "filtered" : "whole");
        const JournalReading reading = JournalReader::readFile(
            path, filtered
                      ? JournalReader::KeyFilter([](const QString& key) { return key == u"row.1"; })
                      : JournalReader::KeyFilter());
        EXPECT_EQ(reading.records, Records);
        EXPECT_EQ(reading.goodBytes, static_cast<qsizetype>(journal.size()));
        EXPECT_EQ(reading.fields.size(), filtered ? 1u : static_cast<std::size_t>(Records));
    }
}

} // namespace
