/*
 * Checks how text files turn into lists of lines and back: any line end is accepted on reading, CR
 * LF is written, and the bytes are Windows-1252. The first tests call decodeLines and encodeLines
 * on bytes in memory; the later ones go through readLines and writeLines with real files.
 * readLines returns an optional, so a file that cannot be read stays distinct from an empty one.
 */
#include "platform/TextFile.h"

#include "ScratchFolder.h"

#include <QFile>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    // A failed open is recorded but does not stop the test; the function then returns an empty
    // array.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

TEST(TextFile, EveryKindOfLineEndEndsALine)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList lines;
    };
    // A line end closes a line and does not open another, so a lone CR LF gives one empty line and
    // no bytes give none. In the mixed row CR LF closes "a", CR an empty line, LF "b", then LF and
    // CR LF two more empty lines, and "c" ends with the text. The rows with a zero byte pass their
    // length, 17 and 5, because QByteArray would otherwise stop at that byte.
    const Case table[] = {
        {"CR LF", QByteArray("eins\r\nzwei\r\n"), {"eins", "zwei"}},
        {"lone CR", QByteArray("eins\rzwei\r"), {"eins", "zwei"}},
        {"lone LF", QByteArray("eins\nzwei\n"), {"eins", "zwei"}},
        {"mixed, with empty lines", QByteArray("a\r\n\rb\n\n\r\nc"), {"a", "", "b", "", "", "c"}},
        {"LF CR is two line ends", QByteArray("a\n\rb"), {"a", "", "b"}},
        {"last line without end", QByteArray("eins\r\nzwei"), {"eins", "zwei"}},
        {"zero byte ends the text", QByteArray("eins\r\nzw\0ei\r\ndrei", 17), {"eins", "zw"}},
        {"zero byte at the start", QByteArray("\0eins", 5), {}},
        {"empty", QByteArray(), {}},
        {"only a line end", QByteArray("\r\n"), {""}},
        {"blanks are kept", QByteArray("  \r\n a "), {"  ", " a "}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TextFile::decodeLines(c.bytes), c.lines);
    }
}

// The bytes 80, 84, 93 and 96 are the telling ones: Latin-1 has control characters there, so a
// Latin-1 decoder would pass on the umlauts alone.
TEST(TextFile, ReadsAndWritesWindows1252)
{
    const QByteArray bytes("\xC4\xD6\xDC\xE4\xF6\xFC\xDF \x80\x84\x93\x96\r\n");
    const QStringList lines{QStringLiteral("ÄÖÜäöüß €„“–")};
    EXPECT_EQ(TextFile::decodeLines(bytes), lines);
    EXPECT_EQ(TextFile::encodeLines(lines), bytes);
}

// Windows-1252 assigns no character to these five bytes. Each must still decode to something that
// encodes back to the same byte, or saving a file that was only read would change it.
TEST(TextFile, UnassignedBytesSurviveARoundTrip)
{
    const QByteArray bytes("\x81\x8D\x8F\x90\x9D\r\n");
    EXPECT_EQ(TextFile::encodeLines(TextFile::decodeLines(bytes)), bytes);
}

// The second character takes two UTF-16 units in a QString but must give one question mark, not
// two.
TEST(TextFile, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    const QStringList lines{QStringLiteral("a\u03A9b\U0001F600c")};
    EXPECT_EQ(TextFile::encodeLines(lines), QByteArray("a?b?c\r\n"));
}

TEST(TextFile, WritesEveryLineWithCrLfAndReadsItBack)
{
    ScratchFolder folder;
    const QString path = folder.pathOf(QStringLiteral("Bild.jp0"));
    const QStringList lines{QStringLiteral("Größe"), QString(), QStringLiteral("  Ende")};
    ASSERT_TRUE(TextFile::writeLines(path, lines));
    // The e of the word is written as \x65 because a plain e after \xDF would be read as a further
    // hex digit.
    EXPECT_EQ(contentOf(path), QByteArray("Gr\xF6\xDF\x65\r\n\r\n  Ende\r\n"));
    EXPECT_EQ(TextFile::readLines(path), lines);
}

// The new text is shorter than the old, so any rest of the old file would show at the end.
TEST(TextFile, WritingReplacesTheWholeFile)
{
    ScratchFolder folder;
    const QString path =
        folder.addFile(QStringLiteral("a.txt"), "eine lange alte Zeile\r\nnoch eine\r\n");
    ASSERT_TRUE(TextFile::writeLines(path, {QStringLiteral("neu")}));
    EXPECT_EQ(contentOf(path), QByteArray("neu\r\n"));
}

TEST(TextFile, WritingIntoAMissingFolderFailsAndLeavesNothing)
{
    ScratchFolder folder;
    const QString path = folder.pathOf(QStringLiteral("fehlt/a.txt"));
    EXPECT_FALSE(TextFile::writeLines(path, {QStringLiteral("x")}));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(folder.pathOf(QStringLiteral("fehlt"))));
}

TEST(TextFile, ReadingAMissingOrUnreadableFileFails)
{
    ScratchFolder folder;
    EXPECT_FALSE(TextFile::readLines(folder.pathOf(QStringLiteral("fehlt.txt"))).has_value());
    EXPECT_FALSE(TextFile::readLines(folder.addFolder(QStringLiteral("Ordner.txt"))).has_value());
    const QString empty = folder.addFile(QStringLiteral("leer.txt"));
    // The empty file must give a list without lines, not a missing value; the check also protects
    // the dereference below.
    ASSERT_TRUE(TextFile::readLines(empty).has_value());
    EXPECT_TRUE(TextFile::readLines(empty)->isEmpty());
}

} // namespace

TEST(TextFile, ReadsOnlyTheFirstBytesUpToTheLimitAsIfTheyWereTheFile)
{
    ScratchFolder folder;
    // The a's, their CR LF and "b" with its CR LF add up to exactly MaxBytes: the 5 taken off here
    // are the 2 + 3 bytes that follow. The c's begin just past the limit and must not appear as a
    // third line.
    const QByteArray first(TextFile::MaxBytes - 5, 'a');
    const QString path =
        folder.addFile(QStringLiteral("lang.jp0"), first + "\r\nb\r\n" + QByteArray(100000, 'c'));
    EXPECT_EQ(TextFile::readLines(path),
              QStringList({QString::fromLatin1(first), QStringLiteral("b")}));
}

// Opening a fifo for reading normally waits for a writer, and /dev/zero never ends. As a zero byte
// ends the text, reading the device would give an empty list, so the missing value shows that it
// was refused and not read.
TEST(TextFile, ReadsNothingFromAFifoOrDeviceAndDoesNotWait)
{
    ScratchFolder folder;
    const QString fifo = folder.pathOf(QStringLiteral("Bild.jp0"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = folder.pathOf(QStringLiteral("null.jp0"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), link));

    EXPECT_FALSE(TextFile::readLines(fifo).has_value());
    EXPECT_FALSE(TextFile::readLines(link).has_value());
}
