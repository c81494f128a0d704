/*
 * Checks reading with a byte limit, where the result holds a status, the bytes up to the limit and
 * whether more was left. Ordinary files around the limit come first, then a /proc file, then paths
 * that are not readable regular files, and last symbolic links, which are judged by what they
 * point to. Both tables also check isRegular, so that it agrees with read about the same paths.
 * Reading a pipe by mistake could show as a hang instead of a failed check.
 */
#include "platform/RegularFile.h"

#include "ScratchFolder.h"

#include <QFile>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using RegularFile::Status;

TEST(RegularFile, ReadsRegularFilesUpToTheLimit)
{
    ScratchFolder folder;
    struct Case {
        const char* name;
        QByteArray content;
        qint64 limit;
        QByteArray expected;
        bool truncated;
    };
    // With a limit of 4, "abcd" fills it exactly and counts as whole, while "abcde" gives "abcd"
    // and is marked truncated: a full result alone does not mean that something was cut. A limit
    // of 0 returns no bytes, yet still reports that "abc" had some.
    const Case table[] = {
        {"shorter than the limit", "abc", 10, "abc", false},
        {"exactly the limit", "abcd", 4, "abcd", false},
        {"one byte over", "abcde", 4, "abcd", true},
        {"empty", "", 4, "", false},
        {"zero limit", "abc", 0, "", true},
        {"larger than the first buffer", QByteArray(100000, 'x'), 70000, QByteArray(70000, 'x'),
         true},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        const QString path = folder.addFile(QString::fromLatin1(c.name), c.content);
        const RegularFile::Contents contents = RegularFile::read(path, c.limit);
        EXPECT_EQ(contents.status, Status::Read);
        EXPECT_EQ(contents.bytes, c.expected);
        EXPECT_EQ(contents.truncated, c.truncated);
        EXPECT_TRUE(RegularFile::isRegular(path));
    }
}

// Files under /proc state a size of 0 and still read on: the stated size is no bound,
// only the limit is, and only reading on shows that the file holds more.
TEST(RegularFile, AFileReadingPastItsStatedSizeIsCutAtTheLimit)
{
    const QString maps = QStringLiteral("/proc/self/maps");
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(maps).constData(), &info), 0);
    ASSERT_EQ(info.st_size, 0);
    QFile file(maps);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    // The first line, the program's own first mapping, stays the same from read to read.
    const qint64 firstLine = whole.indexOf('\n') + 1;
    // Without a line break indexOf gives -1, which the + 1 turns into 0, so this check catches
    // that case too.
    ASSERT_GT(firstLine, 0);

    // Limits within the first buffer and beyond it.
    for (const qint64 limit : {qint64(50), qint64(6000)}) {
        SCOPED_TRACE(limit);
        ASSERT_GT(whole.size(), limit);
        const RegularFile::Contents contents = RegularFile::read(maps, limit);
        EXPECT_EQ(contents.status, Status::Read);
        EXPECT_EQ(contents.bytes.size(), limit);
        // Later mappings may change between the two reads, so only bytes within the first line are
        // compared. If that line had 80 bytes, the limit of 50 would compare 50 and the limit of
        // 6000 would compare 80.
        const qint64 same = qMin(limit, firstLine);
        EXPECT_EQ(contents.bytes.left(same), whole.left(same));
        EXPECT_TRUE(contents.truncated);
    }
    // With room for all of it, all of it is read and nothing is cut.
    const RegularFile::Contents all = RegularFile::read(maps, 1 << 24);
    EXPECT_EQ(all.status, Status::Read);
    // Compared with the larger limit above and not with whole.size(), since the mappings may have
    // grown or shrunk since the first read.
    EXPECT_GT(all.bytes.size(), 6000);
    EXPECT_EQ(all.bytes.left(firstLine), whole.left(firstLine));
    EXPECT_FALSE(all.truncated);
}

TEST(RegularFile, OtherKindsOfFileAreNotReadAndNeverBlock)
{
    ScratchFolder folder;
    const QString fifo = folder.pathOf("pipe.jpg");
    // Nothing opens the writing end, so an ordinary blocking open for reading would wait here
    // forever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    struct Case {
        const char* name;
        QString path;
        Status status;
    };
    const Case table[] = {
        {"FIFO with no writer", fifo, Status::NotRegular},
        {"directory", folder.addFolder("ordner.jpg"), Status::NotRegular},
        {"endless device", "/dev/zero", Status::NotRegular},
        {"missing", folder.pathOf("fehlt.jpg"), Status::Unreadable},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        const RegularFile::Contents contents = RegularFile::read(c.path, 1 << 20);
        // A missing path has a status of its own, apart from paths that exist but are of the wrong
        // kind.
        EXPECT_EQ(contents.status, c.status);
        EXPECT_TRUE(contents.bytes.isEmpty());
        EXPECT_FALSE(RegularFile::isRegular(c.path));
    }
}

TEST(RegularFile, FollowsLinksToRegularFilesOnly)
{
    ScratchFolder folder;
    const QString target = folder.addFile("ziel.txt", "inhalt");
    ASSERT_TRUE(QFile::link(target, folder.pathOf("link.txt")));
    // The link itself is made without trouble; it is the device behind it that must be refused.
    ASSERT_TRUE(QFile::link("/dev/zero", folder.pathOf("null.txt")));

    const RegularFile::Contents linked = RegularFile::read(folder.pathOf("link.txt"), 100);
    EXPECT_EQ(linked.status, Status::Read);
    EXPECT_EQ(linked.bytes, "inhalt");
    EXPECT_EQ(RegularFile::read(folder.pathOf("null.txt"), 100).status, Status::NotRegular);
}

} // namespace
