/*
 * Checks that a buzzer assignment keeps its exact byte layout when saved and equals itself when
 * loaded again, and that a damaged file loads as an empty assignment. The first tests start from
 * an assignment in memory, write it through the class and compare the result. The parameterised
 * suite goes the other way: it puts hand-made bytes into a scratch folder and loads them through
 * the same function. Loading gives no error code here, so an empty result is how failure shows.
 */
#include "buzzers/BuzzerAssignmentFile.h"
#include "CaseName.h"

#include "ScratchFolder.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// The same 32 digits are spelled out again in the expected bytes and in the damaged lines below,
// so a change here must be made there too.
const QString Guid = QStringLiteral("03000000de2800000112000001000000");

// Groups 0, 4 and 9 become the letters A, E and J, the first and last possible among them. Two
// entries share GUID and name and differ only in the copy number, 0 and 1.
BuzzerAssignment example()
{
    BuzzerAssignment assignment;
    assignment.assign(0, {{Guid, QStringLiteral("Pad; Typ \u00e4"), 0}, 3});
    assignment.assign(4, {{Guid, QStringLiteral("Pad; Typ \u00e4"), 1}, 0});
    assignment.assign(
        9, {{QStringLiteral("0300000000000000ffff000000000000"), QStringLiteral("Buzz\u2122"), 0},
            19});
    return assignment;
}

QByteArray readBytes(const QString& path)
{
    // Opened without text mode, so CR LF reaches the comparison untranslated. A file that cannot
    // be opened gives no bytes and fails the comparison.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(BuzzerAssignmentFile, LiesBesideTheSettingsFile)
{
    EXPECT_EQ(
        BuzzerAssignmentFile::pathBeside(QStringLiteral("/home/q/.config/quiblet/quiblet.ini")),
        QStringLiteral("/home/q/.config/quiblet/quiblet-buzzer.ini"));
    EXPECT_EQ(BuzzerAssignmentFile::pathBeside(QStringLiteral("/spiele/Quiblet.ini")),
              QStringLiteral("/spiele/Quiblet-buzzer.ini"));
}

// Written as Windows-1252 with CR LF, semicolons in a name kept, and read back the same.
TEST(BuzzerAssignmentFile, IsWrittenAsTheOtherFilesAndReadBack)
{
    ScratchFolder folder;
    const QString path = folder.pathOf(QStringLiteral("quiblet-buzzer.ini"));
    ASSERT_EQ(BuzzerAssignmentFile::save(example(), path), 0);
    // Each line holds letter, button, copy, GUID and name: button 0 of copy 1 for group 4 gives
    // "E;0;1;". The name stands last, so its own semicolon needs no escape.
    EXPECT_EQ(readBytes(path), QByteArray("Quiblet Buzzer-Zuordnung 1\r\n"
                                          "A;3;0;03000000de2800000112000001000000;Pad; Typ \xe4\r\n"
                                          "E;0;1;03000000de2800000112000001000000;Pad; Typ \xe4\r\n"
                                          "J;19;0;0300000000000000ffff000000000000;Buzz\x99\r\n"));
    EXPECT_EQ(BuzzerAssignmentFile::load(path), example());
}

// A name the file cannot hold is compared as the file holds it, so the device is found again.
TEST(BuzzerAssignmentFile, ANameIsComparedAsTheFileHoldsIt)
{
    const QString name = QStringLiteral("Pad \u65e5\r\nzwei");
    // The character outside Windows-1252 becomes "?", and CR and LF become a blank each, so a name
    // can never break its line in two.
    EXPECT_EQ(BuzzerAssignmentFile::storedName(name), QStringLiteral("Pad ?  zwei"));
    BuzzerAssignment assignment;
    assignment.assign(2, {{Guid, BuzzerAssignmentFile::storedName(name), 0}, 1});
    EXPECT_EQ(BuzzerAssignmentFile::fromLines(BuzzerAssignmentFile::lines(assignment)), assignment);
}

TEST(BuzzerAssignmentFile, AMissingFileOrAFolderIsNoAssignment)
{
    ScratchFolder folder;
    EXPECT_TRUE(BuzzerAssignmentFile::load(folder.pathOf(QStringLiteral("none.ini"))).empty());
    // A folder exists but holds no lines, so checking for existence alone would not be enough.
    EXPECT_TRUE(BuzzerAssignmentFile::load(folder.path()).empty());
}

struct Damage {
    const char* name;
    // The complete file content, first line included, because some cases damage that very line.
    QByteArray bytes;
};

// GoogleTest finds this function through the namespace of its argument, so it must stay beside the
// struct.
void PrintTo(const Damage& damage, std::ostream* out)
{
    *out << damage.name;
}

class BuzzerAssignmentFileDamageTest : public testing::TestWithParam<Damage> {};

// Any damaged line makes the whole file no assignment: half an assignment would hand the
// remaining groups to the wrong buzzers.
TEST_P(BuzzerAssignmentFileDamageTest, ADamagedFileIsNoAssignment)
{
    ScratchFolder folder;
    const QString path = folder.addFile(QStringLiteral("quiblet-buzzer.ini"), GetParam().bytes);
    EXPECT_TRUE(BuzzerAssignmentFile::load(path).empty());
}

// One well-formed line without the first line of the file. Good.mid(6) cuts off "A;3;0;" and
// leaves GUID and name, so a case can put its own letter in front.
const QByteArray Good = "A;3;0;03000000de2800000112000001000000;Pad\r\n";

// Several cases carry a good line next to the bad one, to show that nothing of it is kept. "a
// group twice" gives A the buttons 3 and 4; "a button twice" gives button 3 of one pad to A and B.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuzzerAssignmentFileDamageTest,
    testing::Values(
        Damage{"empty", ""}, Damage{"only garbage", "\x01\xff\xfe\r\n\x80"},
        Damage{"another first line", "Quiblet Buzzer-Zuordnung 2\r\n" + Good},
        Damage{"no first line", Good},
        Damage{"a group beyond J", "Quiblet Buzzer-Zuordnung 1\r\nK;3;0;" + Good.mid(6)},
        Damage{"a lower-case letter", "Quiblet Buzzer-Zuordnung 1\r\na;3;0;" + Good.mid(6)},
        Damage{"a group twice", "Quiblet Buzzer-Zuordnung 1\r\n" + Good +
                                    "A;4;0;03000000de2800000112000001000000;Pad\r\n"},
        Damage{"a button twice", "Quiblet Buzzer-Zuordnung 1\r\n" + Good +
                                     "B;3;0;03000000de2800000112000001000000;Pad\r\n"},
        Damage{"a negative button",
               "Quiblet Buzzer-Zuordnung 1\r\nA;-3;0;03000000de2800000112000001000000;Pad\r\n"},
        Damage{"a huge button", "Quiblet Buzzer-Zuordnung 1\r\n"
                                "A;99999999999;0;03000000de2800000112000001000000;Pad\r\n"},
        Damage{"a blank in a number",
               "Quiblet Buzzer-Zuordnung 1\r\nA; 3;0;03000000de2800000112000001000000;Pad\r\n"},
        Damage{"a short GUID", "Quiblet Buzzer-Zuordnung 1\r\nA;3;0;03000000de28;Pad\r\n"},
        Damage{"a GUID that is no hexadecimal",
               "Quiblet Buzzer-Zuordnung 1\r\nA;3;0;03000000de2800000112000001000xyz;Pad\r\n"},
        Damage{"no name",
               "Quiblet Buzzer-Zuordnung 1\r\nA;3;0;03000000de2800000112000001000000\r\n"},
        Damage{"an empty line", "Quiblet Buzzer-Zuordnung 1\r\n" + Good + "\r\n"},
        Damage{"cut off in a line", "Quiblet Buzzer-Zuordnung 1\r\n" + Good + "B;4;0;0300"}),
    CaseName<Damage>);

} // namespace
