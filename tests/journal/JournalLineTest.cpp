#include "journal/JournalLine.h"

#include <gtest/gtest.h>

namespace {

using JournalLine::Change;
using JournalLine::Fields;
using How = JournalLine::Change::How;

// A line of the given body with its right checksum, so that only the body is wrong.
std::string withChecksum(const std::string& body)
{
    char sum[9];
    std::snprintf(sum, sizeof sum, "%08x", JournalLine::crc32(body));
    return body + ' ' + sum;
}

// Values of every kind a field holds come back exactly: paths with blanks, umlauts and
// line breaks, signs, the characters the format itself uses.
TEST(JournalLine, ARecordComesBackAsItWasWritten)
{
    const std::vector<QString> values = {
        QString(),
        QStringLiteral("0"),
        QStringLiteral("-16"),
        QStringLiteral("/home/quiz/Bilder Abend/Größe & Löwe.jpg"),
        QStringLiteral("zwei\r\nZeilen\tund ein = + - % #"),
        QStringLiteral("東京 😀"),
    };
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString());
        JournalLine::Record record;
        record.number = 42;
        record.changes = {{QStringLiteral("s.path"), How::Set, value},
                          {QStringLiteral("shown"), How::Append, value},
                          {QStringLiteral("row.3"), How::Remove, {}}};
        const std::string line = JournalLine::format(record);
        ASSERT_EQ(line.back(), '\n');
        ASSERT_EQ(line.find('\n'), line.size() - 1) << "one line";
        for (const char c : line.substr(0, line.size() - 1))
            ASSERT_TRUE(c >= ' ' && c <= '~') << "printable ASCII";
        const std::optional<JournalLine::Record> read =
            JournalLine::parse(std::string_view(line).substr(0, line.size() - 1));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->number, 42u);
        EXPECT_FALSE(read->end);
        EXPECT_EQ(read->changes, record.changes);
    }
    JournalLine::Record end;
    end.number = 7;
    end.end = true;
    const std::string line = JournalLine::format(end);
    const auto read = JournalLine::parse(std::string_view(line).substr(0, line.size() - 1));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->end);
    EXPECT_EQ(read->number, 7u);
}

// Any damage to a record makes it unreadable, never a record with other values.
TEST(JournalLine, ADamagedRecordIsNotRead)
{
    JournalLine::Record record;
    record.number = 3;
    record.changes = {{QStringLiteral("b.scores"), How::Set, QStringLiteral("16,0,0")}};
    std::string good = JournalLine::format(record);
    good.pop_back();
    ASSERT_TRUE(JournalLine::parse(good));

    struct Case {
        const char* name;
        std::string line;
    };
    std::string flipped = good;
    flipped[flipped.find("16")] = '7';
    std::string wrongSum = good;
    wrongSum.back() = wrongSum.back() == '0' ? '1' : '0';
    const Case cases[] = {
        {"empty", ""},
        {"a digit changed", flipped},
        {"checksum changed", wrongSum},
        {"cut off", good.substr(0, good.size() - 3)},
        {"cut off in the middle", good.substr(0, good.size() / 2)},
        {"two records glued", good + good},
        {"no checksum", "Q1 3 b.scores=16"},
        {"other magic", withChecksum("Q2 1 a=1")},
        {"bad key", withChecksum("Q1 1 a_b=1")},
        {"bad escape", withChecksum("Q1 1 a=%4")},
        {"no number", withChecksum("Q1 a=1")},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(JournalLine::parse(c.line)) << c.name;
}

// The difference between two states, applied to the first, gives the second; a value
// that only grew at its end is written as its new end alone.
TEST(JournalLine, ChangesTurnOneStateIntoTheOther)
{
    const Fields before = {{QStringLiteral("shown"), QStringLiteral("/a.jpg/b.jpg")},
                           {QStringLiteral("round"), QStringLiteral("2")},
                           {QStringLiteral("row.1"), QStringLiteral("x")},
                           {QStringLiteral("same"), QStringLiteral("s")}};
    const Fields after = {{QStringLiteral("shown"), QStringLiteral("/a.jpg/b.jpg/c.jpg")},
                          {QStringLiteral("round"), QStringLiteral("3")},
                          {QStringLiteral("new"), QString()},
                          {QStringLiteral("same"), QStringLiteral("s")}};
    const std::vector<Change> changes = JournalLine::changesBetween(before, after);
    EXPECT_EQ(changes.size(), 4u) << "the unchanged field is left out";
    EXPECT_TRUE(std::find(changes.begin(), changes.end(),
                          Change{QStringLiteral("shown"), How::Append, QStringLiteral("/c.jpg")}) !=
                changes.end());
    Fields applied = before;
    JournalLine::apply(changes, applied);
    EXPECT_EQ(applied, after);
    EXPECT_TRUE(JournalLine::changesBetween(after, after).empty());
}

// The checksum is the standard CRC-32 (the one of zlib and PNG): journals of other builds
// and tools that check them agree on it.
TEST(JournalLine, TheChecksumIsTheStandardCrc32)
{
    EXPECT_EQ(JournalLine::crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(JournalLine::crc32(""), 0u);
    EXPECT_EQ(JournalLine::crc32("Q1 1 end"), 0x36D8534Au);
}

} // namespace
