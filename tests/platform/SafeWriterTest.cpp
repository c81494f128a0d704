/*
 * Checks that a file write either puts the whole new content in place or leaves the old bytes,
 * whichever system call fails and even when the process dies. SafeWriter makes its system calls
 * through a SafeWriter::System object, so the tests hand it one that fails at a chosen step, or
 * one that kills the process after a number of bytes. A write first tries a temporary file and a
 * rename; after certain errors in making the temporary file it overwrites the target in place. A
 * killed write in place is undone from a record in the undo folder, which must be set before the
 * write starts.
 */
#include "platform/SafeWriter.h"
#include "ScratchFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// An unreadable file gives a marker that equals neither test content, so a comparison fails
// instead of taking the file for an empty one.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The folder's entries, hidden ones included: a failed write must leave no temporary file.
QStringList entriesOf(const QString& folder)
{
    // Hidden lists names that start with a dot, and System lists a fifo, which Qt leaves out
    // otherwise. The list comes sorted by name, so tests can compare it with a fixed list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

enum class Step { None, MakeTemporary, Write, Truncate, Sync, Close, Rename };

const char* stepName(Step step)
{
    switch (step) {
    case Step::None:
        return "nothing";
    case Step::MakeTemporary:
        return "making the temporary file";
    case Step::Write:
        return "writing";
    case Step::Truncate:
        return "truncating";
    case Step::Sync:
        return "flushing";
    case Step::Close:
        return "closing";
    case Step::Rename:
        return "renaming";
    }
    return "?";
}

// The real system calls, with one step failing with the given error. Writing fails only
// once bytesBeforeFailure bytes have gone out, so a failure can come half-way; writes are
// cut into pieces of at most pieceSize bytes, as a busy disk may do.
class FaultySystem : public SafeWriter::System {
public:
    // Holds until openExisting is called; from then on failingInPlace and errorInPlace decide.
    Step failing = Step::None;
    int error = EIO;
    qint64 bytesBeforeFailure = 0;
    size_t pieceSize = 1 << 20;
    // In-place writing gets its own failure, as it comes after the temporary file failed.
    Step failingInPlace = Step::None;
    int errorInPlace = EIO;
    bool inPlace = false;

    int makeTemporary(char* pattern) override
    {
        return fails(Step::MakeTemporary) ? -1 : System::makeTemporary(pattern);
    }
    // Opening the existing file marks the change to writing in place. The one-time failure is
    // armed again here: with MakeTemporary failing first and Sync failing in place, the first
    // failure has already set m_failedOnce, and the flush would otherwise succeed.
    int openExisting(const char* path, int flags) override
    {
        inPlace = true;
        m_failedOnce = false;
        return System::openExisting(path, flags);
    }
    ssize_t writeAt(int fd, const char* data, size_t size, off_t offset) override
    {
        // The limit no longer counts once a write has failed, so that the writer can put the old
        // bytes back through this same function.
        if (currentFailure() == Step::Write && m_written >= bytesBeforeFailure && !m_restoring)
            return fail();
        size_t piece = std::min(size, pieceSize);
        // The check above guarantees that m_written is below the limit here, so the difference is
        // at least 1 and the cast cannot wrap. With pieces of 7 and a limit of 1000, 142 calls
        // write 994 bytes, the next one is cut to 6, and the one after that fails.
        if (currentFailure() == Step::Write && !m_restoring)
            piece = std::min<size_t>(piece, static_cast<size_t>(bytesBeforeFailure - m_written));
        const ssize_t written = System::writeAt(fd, data, piece, offset);
        if (written > 0)
            m_written += written;
        return written;
    }
    // Fails once at most in each phase, so a second truncate, made to restore the old length,
    // reaches the real file.
    int truncate(int fd, off_t length) override
    {
        return fails(Step::Truncate) ? -1 : System::truncate(fd, length);
    }
    int sync(int fd) override
    {
        if (fails(Step::Sync)) {
            // After a failed flush the writer may only try to put the old bytes back.
            m_restoring = true;
            return -1;
        }
        return System::sync(fd);
    }
    int close(int fd) override
    {
        // The descriptor is really closed even when a failure is reported, so no test leaks one.
        // The error is set after the real call, which could otherwise overwrite errno.
        const int result = System::close(fd);
        return fails(Step::Close) ? -1 : result;
    }
    int rename(const char* from, const char* to) override
    {
        return fails(Step::Rename) ? -1 : System::rename(from, to);
    }

private:
    Step currentFailure() const { return inPlace ? failingInPlace : failing; }
    // Answers whether this call is the one to fail, and sets errno if so. Without m_failedOnce the
    // same step would fail again while the writer restores the old content. Writing does not come
    // through here, as its failure depends on a byte count.
    bool fails(Step step)
    {
        if (currentFailure() != step || m_failedOnce)
            return false;
        m_failedOnce = step != Step::Write;
        errno = inPlace ? errorInPlace : error;
        return true;
    }
    // The write counterpart of fails(): m_restoring, not m_failedOnce, lets the later writes
    // through.
    ssize_t fail()
    {
        m_restoring = true;
        errno = inPlace ? errorInPlace : error;
        return -1;
    }
    // Bytes written through writeAt by this object, in both phases together; it is not reset when
    // writing in place begins. Use a fresh FaultySystem for each write.
    qint64 m_written = 0;
    bool m_failedOnce = false;
    bool m_restoring = false;
};

// 26 bytes, much shorter than NewContent, so going from one to the other also changes the file's
// length, and a wrong length shows up in the comparison.
const QByteArray OldContent = "alte Einstellungen\r\n1\r\n0\r\n";
// 12 bytes repeated 200 times make 2400. The byte limits in the tests must stay below that, or the
// write ends before the failure or the kill is reached.
const QByteArray NewContent = QByteArray("neue Zeile\r\n").repeated(200);

struct FaultCase {
    const char* name;
    Step failing;
    int error;
    Step failingInPlace;
    int errorInPlace;
    // Counts only where the failing step is Write; the other rows leave it at 0.
    qint64 bytesBeforeFailure;
    int expected;         // the error reported, 0 for success
    bool newContentShown; // else the old file is unchanged
};

// GoogleTest finds this overload by the argument's type and prints the row's name instead of a
// dump of its bytes.
void PrintTo(const FaultCase& c, std::ostream* out)
{
    *out << c.name;
}

class SafeWriterFaultTest : public testing::TestWithParam<FaultCase> {};

TEST_P(SafeWriterFaultTest, AFailureAnywhereLeavesTheOldFileAndNoTemporaryFile)
{
    const FaultCase& c = GetParam();
    ScratchFolder folder;
    const QString path = folder.addFile(QStringLiteral("Quiblet.ini"), OldContent);
    FaultySystem system;
    system.failing = c.failing;
    system.error = c.error;
    system.failingInPlace = c.failingInPlace;
    system.errorInPlace = c.errorInPlace;
    system.bytesBeforeFailure = c.bytesBeforeFailure;
    // Makes short writes the rule in every row, also in the one without failure: 2400 bytes need
    // 342 pieces of 7 and a last one of 6. A writer that took one call for the whole content would
    // leave a cut file.
    system.pieceSize = 7;

    EXPECT_EQ(SafeWriter::write(path, NewContent, system), c.expected)
        << "failing at " << stepName(c.failing) << ", then " << stepName(c.failingInPlace);
    EXPECT_EQ(contentOf(path), c.newContentShown ? NewContent : OldContent);
    // The target must be the only entry, which covers the temporary file after a failure as well
    // as after a success.
    EXPECT_EQ(entriesOf(folder.path()), QStringList{QStringLiteral("Quiblet.ini")});
}

// The rows fix which errors in making the temporary file lead to writing in place: EACCES, EPERM
// and ENOSPC do, while EROFS is reported at once. They also fix what a failed close means. Before
// the rename it is an error and the old file stays; in place, after a flush that succeeded, the
// write still counts as done and returns 0.
INSTANTIATE_TEST_SUITE_P(
    Steps, SafeWriterFaultTest,
    testing::Values(
        FaultCase{"no failure, short writes", Step::None, 0, Step::None, 0, 0, 0, true},
        FaultCase{"full at the start", Step::Write, ENOSPC, Step::None, 0, 0, ENOSPC, false},
        FaultCase{"full half-way", Step::Write, ENOSPC, Step::None, 0, 1000, ENOSPC, false},
        FaultCase{"flush fails", Step::Sync, EIO, Step::None, 0, 0, EIO, false},
        FaultCase{"delayed error at close", Step::Close, EDQUOT, Step::None, 0, 0, EDQUOT, false},
        FaultCase{"rename refused", Step::Rename, EBUSY, Step::None, 0, 0, EBUSY, false},
        FaultCase{"read-only device", Step::MakeTemporary, EROFS, Step::None, 0, 0, EROFS, false},
        FaultCase{"folder not writable: in place", Step::MakeTemporary, EACCES, Step::None, 0, 0, 0,
                  true},
        FaultCase{"no free file entry: in place", Step::MakeTemporary, ENOSPC, Step::None, 0, 0, 0,
                  true},
        FaultCase{"in place, full half-way", Step::MakeTemporary, EACCES, Step::Write, ENOSPC, 1000,
                  ENOSPC, false},
        FaultCase{"in place, flush fails", Step::MakeTemporary, EACCES, Step::Sync, EIO, 0, EIO,
                  false},
        FaultCase{"in place, close after the flush", Step::MakeTemporary, EPERM, Step::Close, EIO,
                  0, 0, true}),
    [](const testing::TestParamInfo<FaultCase>& info) {
        // A GoogleTest name may not hold the blanks, commas and colons of the row names, so the
        // index stands in; PrintTo still shows the name in the output.
        return "Case" + std::to_string(info.index);
    });

// Here the 26 bytes replace 2400, so the file has to be cut. The cut fails with EIO, and the
// target must come back with its full 2400 bytes, tail included.
TEST(SafeWriter, InPlaceFailureOfAShorterContentRestoresTheOldLength)
{
    ScratchFolder folder;
    const QString path = folder.addFile(QStringLiteral("Bild.jp0"), NewContent);
    FaultySystem system;
    system.failing = Step::MakeTemporary;
    system.error = EPERM;
    system.failingInPlace = Step::Truncate;
    system.errorInPlace = EIO;

    EXPECT_EQ(SafeWriter::write(path, OldContent, system), EIO);
    EXPECT_EQ(contentOf(path), NewContent);
}

// Writing in place needs an existing file. Without one the error from making the temporary file is
// what the caller gets, and no empty target may appear.
TEST(SafeWriter, FolderNotWritableWithoutAFileFailsAndCreatesNothing)
{
    ScratchFolder folder;
    const QString path = folder.pathOf(QStringLiteral("neu.jpg"));
    FaultySystem system;
    system.failing = Step::MakeTemporary;
    system.error = EACCES;

    EXPECT_EQ(SafeWriter::write(path, NewContent, system), EACCES);
    EXPECT_TRUE(entriesOf(folder.path()).isEmpty());
}

TEST(SafeWriter, ReplacesAFileKeepingItsPermissionsAndCreatesANewOne)
{
    ScratchFolder folder;
    const QString old = folder.addFile(QStringLiteral("alt.txt"), OldContent);
    ASSERT_TRUE(
        QFile::setPermissions(old, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QString created = folder.pathOf(QStringLiteral("neu.txt"));

    EXPECT_EQ(SafeWriter::write(old, NewContent), 0);
    EXPECT_EQ(SafeWriter::write(created, OldContent), 0);

    EXPECT_EQ(contentOf(old), NewContent);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(old).constData(), &info), 0);
    // The mask drops the file type bits. Read and write for the owner (0600) plus read for the
    // group (0040) give 0640, which a freshly made temporary file would not have unless the writer
    // copied the mode.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(contentOf(created), OldContent);
}

// A rename onto the link's own path would replace the link with a plain file and leave the target
// old, so the writer has to follow the link first.
TEST(SafeWriter, ALinkKeepsPointingAtItsFileWhichGetsTheContent)
{
    ScratchFolder folder;
    const QString target = folder.addFile(QStringLiteral("echt.ini"), OldContent);
    const QString link = folder.pathOf(QStringLiteral("Quiblet.ini"));
    ASSERT_TRUE(QFile::link(target, link));

    EXPECT_EQ(SafeWriter::write(link, NewContent), 0);

    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_EQ(contentOf(target), NewContent);
}

// Opening a fifo for writing normally blocks until a reader comes, and none does here: a writer
// that opened it that way would hang the test rather than fail it.
TEST(SafeWriter, AFolderOrFifoInThePlaceIsNotWrittenAndNothingWaits)
{
    ScratchFolder folder;
    const QString directory = folder.addFolder(QStringLiteral("Bild.jp0"));
    const QString fifo = folder.pathOf(QStringLiteral("Rohr.jp0"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    EXPECT_EQ(SafeWriter::write(directory, NewContent), EINVAL);
    EXPECT_EQ(SafeWriter::write(fifo, NewContent), EINVAL);
    EXPECT_TRUE(QFileInfo(directory).isDir());
    EXPECT_EQ(entriesOf(folder.path()).size(), 2);
}

// A file the user made read-only keeps its bytes and its inode, whichever way the writer
// would have gone; deleting it is refused too.
TEST(SafeWriter, AReadOnlyFileIsNeverReplacedNorDeleted)
{
    // Another user's file: root, who may write anything, keeps to its owner's choice.
    constexpr uid_t Own = static_cast<uid_t>(-1);
    constexpr uid_t Other = 4242;
    // None of the rows gives the owner write permission; that alone must protect the file,
    // whatever the group and others may do and whoever owns it.
    const struct {
        const char* name;
        QFile::Permissions permissions;
        Step failing;
        // Rows that leave this out keep the file with the user running the test.
        uid_t owner = Own;
    } cases[] = {
        {"nobody may write", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther, Step::None},
        {"the group may write", QFile::ReadOwner | QFile::ReadGroup | QFile::WriteGroup,
         Step::None},
        {"folder not writable: in place", QFile::ReadOwner, Step::MakeTemporary},
        {"another user's, nobody may write", QFile::ReadOwner | QFile::ReadGroup, Step::None,
         Other},
        {"another user's, the group and others may write",
         QFile::ReadOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::WriteOther, Step::None,
         Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.owner != Own && ::geteuid() != 0)
            continue; // only root can give a file away, and only root could write it then
        ScratchFolder folder;
        const QString path = folder.addFile(QStringLiteral("Bild.jp0"), OldContent);
        if (c.owner != Own) {
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), c.owner, c.owner), 0);
        }
        ASSERT_TRUE(QFile::setPermissions(path, c.permissions));
        // A replacement through a rename would bring a new inode even with equal bytes, so the
        // content alone would not show it.
        const ino_t inode = inodeOf(path);
        FaultySystem system;
        system.failing = c.failing;
        system.error = EACCES;

        // In a writable folder the system itself would allow the rename and the deletion, since
        // both depend on the folder's permissions and not on the file's. The refusal therefore has
        // to come from SafeWriter's own check.
        EXPECT_EQ(SafeWriter::write(path, NewContent, system), SafeWriter::WriteProtected);
        EXPECT_EQ(SafeWriter::remove(path), SafeWriter::WriteProtected);
        EXPECT_EQ(contentOf(path), OldContent);
        EXPECT_EQ(inodeOf(path), inode);
        EXPECT_EQ(entriesOf(folder.path()), QStringList{QStringLiteral("Bild.jp0")});
    }
    EXPECT_EQ(SafeWriter::errorText(SafeWriter::WriteProtected),
              QStringLiteral("Die Datei ist schreibgeschützt."));
}

// The real system calls, but the process is killed once that many bytes have been written.
class KillingSystem : public SafeWriter::System {
public:
    explicit KillingSystem(qint64 bytesBeforeKill, bool folderWritable)
        : m_left(bytesBeforeKill), m_folderWritable(folderWritable)
    {
    }
    int makeTemporary(char* pattern) override
    {
        // Failing with EACCES sends the writer to writing in place, as in a folder it may not
        // write to.
        if (m_folderWritable)
            return System::makeTemporary(pattern);
        errno = EACCES;
        return -1;
    }
    ssize_t writeAt(int fd, const char* data, size_t size, off_t offset) override
    {
        // The kill comes at the call after the allowance is used up. With 100 bytes left, a first
        // call for 2400 writes 100 and the next one does not return; with 0 the process dies
        // before its first byte. SIGKILL cannot be caught, so no destructor or cleanup runs.
        if (m_left <= 0)
            ::raise(SIGKILL);
        const ssize_t written =
            System::writeAt(fd, data, std::min<size_t>(size, static_cast<size_t>(m_left)), offset);
        m_left -= written;
        return written;
    }

private:
    qint64 m_left;
    bool m_folderWritable;
};

// Runs the write in a child process that is killed half way through it.
void writeKilledHalfWay(const QString& path, qint64 bytesBeforeKill, bool folderWritable)
{
    // The child inherits the parent's memory, including an undo folder set before this call.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KillingSystem system(bytesBeforeKill, folderWritable);
        // Returning from here means the kill did not happen. The child then exits with 0 instead
        // of running on into the test, and the parent's check of the signal fails.
        SafeWriter::write(path, NewContent, system);
        ::_exit(0);
    }
    int status = 0;
    // Waiting makes sure the child is dead before the test looks at the files. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the write was not killed";
}

// A killed write leaves its temporary file; the next write of the target takes it away (so
// a run of killed writes leaves one at most), and a hidden file of the user's that only
// looks alike stays.
TEST(SafeWriter, TemporaryFilesOfKilledWritesAreGoneAfterTheNextWrite)
{
    ScratchFolder folder;
    const QString path = folder.addFile(QStringLiteral("Quiblet.ini"), OldContent);
    const QString usersOwn = folder.addFile(QStringLiteral(".Quiblet.ini.quiblet-Notizen"));
    for (const qint64 bytes : {0, 100, 2000})
        writeKilledHalfWay(path, bytes, true);
    // The target, the user's file and one temporary file: the second and third write each removed
    // what the one before had left.
    ASSERT_EQ(entriesOf(folder.path()).size(), 3) << "the killed writes left nothing to find";
    EXPECT_EQ(contentOf(path), OldContent);

    EXPECT_EQ(SafeWriter::write(path, OldContent + "neu"), 0);
    EXPECT_EQ(entriesOf(folder.path()), (QStringList{QStringLiteral(".Quiblet.ini.quiblet-Notizen"),
                                                     QStringLiteral("Quiblet.ini")}));
    EXPECT_TRUE(QFile::exists(usersOwn));
}

// Sets the undo folder for one test and takes it away again.
class UndoFolder {
public:
    // The undo folder is a setting of SafeWriter as a whole, not of one write, so without the
    // reset in the destructor it would carry over into later tests.
    explicit UndoFolder(const QString& folder) { SafeWriter::setUndoFolder(folder); }
    ~UndoFolder() { SafeWriter::setUndoFolder(QString()); }
};

// In a folder the player cannot write to, a write in place killed half way leaves a mix of
// old and new lines; the next start puts the old file back.
TEST(SafeWriter, AWriteInPlaceKilledHalfWayIsUndoneAtTheNextStart)
{
    // The counts cover a kill before the first byte, one within the old length of 26, one far
    // beyond it, and one a single byte short of the full 2400. Past 26 bytes the undo has to cut
    // the file back as well as restore its bytes.
    for (const qint64 bytes : {0, 7, 1000, 2399}) {
        SCOPED_TRACE(bytes);
        ScratchFolder folder;
        ScratchFolder settings;
        // Set before the fork, so that the child writes its record where undoInterrupted() looks
        // for it in this process. Declared after settings, it is also reset before that folder
        // object is destroyed.
        const UndoFolder undo(settings.path());
        const QString path = folder.addFile(QStringLiteral("Bild.jp0"), OldContent);
        const ino_t inode = inodeOf(path);
        writeKilledHalfWay(path, bytes, false);
        if (bytes > 0) {
            ASSERT_NE(contentOf(path), OldContent) << "nothing was written in place";
        }

        SafeWriter::undoInterrupted();
        EXPECT_EQ(contentOf(path), OldContent);
        // The undo has to write into the same file too, as a replacement would need the folder to
        // be writable.
        EXPECT_EQ(inodeOf(path), inode);
        EXPECT_TRUE(entriesOf(settings.path()).isEmpty()) << "the undo record stays";
        EXPECT_EQ(entriesOf(folder.path()), QStringList{QStringLiteral("Bild.jp0")});
    }
}

// A record whose target cannot be put back at this start (here a folder stands in its place,
// as when its drive is not yet there) stays, and the start after that puts the old file back.
TEST(SafeWriter, AnUndoThatFailsAtStartKeepsItsRecordForTheNextStart)
{
    ScratchFolder folder;
    ScratchFolder settings;
    const UndoFolder undo(settings.path());
    const QString path = folder.addFile(QStringLiteral("Bild.jp0"), OldContent);
    writeKilledHalfWay(path, 1000, false);
    const QStringList records = entriesOf(settings.path());
    ASSERT_EQ(records.size(), 1) << "no undo record to keep";
    const QString aside = folder.pathOf(QStringLiteral("beiseite"));
    ASSERT_TRUE(QFile::rename(path, aside));
    // With a folder at the recorded path the old bytes cannot be written there, while the
    // half-written file waits under another name.
    ASSERT_TRUE(QDir().mkdir(path));

    SafeWriter::undoInterrupted();
    EXPECT_EQ(entriesOf(settings.path()), records) << "the record is gone without the undo";

    ASSERT_TRUE(QDir().rmdir(path));
    ASSERT_TRUE(QFile::rename(aside, path));
    // Makes sure the file is still half-written, so that the next check proves the second undo did
    // the work.
    ASSERT_NE(contentOf(path), OldContent);
    SafeWriter::undoInterrupted();
    EXPECT_EQ(contentOf(path), OldContent);
    EXPECT_TRUE(entriesOf(settings.path()).isEmpty());
}

// A write in place that ends, well or not, leaves no undo record behind.
TEST(SafeWriter, AWriteInPlaceThatEndsLeavesNoUndoRecord)
{
    for (const Step failingInPlace : {Step::None, Step::Write, Step::Sync}) {
        SCOPED_TRACE(stepName(failingInPlace));
        ScratchFolder folder;
        ScratchFolder settings;
        const UndoFolder undo(settings.path());
        const QString path = folder.addFile(QStringLiteral("Bild.jp0"), OldContent);
        FaultySystem system;
        system.failing = Step::MakeTemporary;
        system.error = EACCES;
        system.failingInPlace = failingInPlace;
        system.bytesBeforeFailure = 100;
        SafeWriter::write(path, NewContent, system);
        EXPECT_EQ(contentOf(path), failingInPlace == Step::None ? NewContent : OldContent);
        EXPECT_TRUE(entriesOf(settings.path()).isEmpty());
        // A record left over from the successful write would bring the old content back here, over
        // the new one.
        SafeWriter::undoInterrupted();
        EXPECT_EQ(contentOf(path), failingInPlace == Step::None ? NewContent : OldContent);
    }
}

TEST(SafeWriter, FailuresAreDescribedInGerman)
{
    EXPECT_EQ(SafeWriter::errorText(0), QString());
    EXPECT_EQ(SafeWriter::errorText(ENOSPC), QStringLiteral("Der Datenträger ist voll."));
    EXPECT_EQ(SafeWriter::errorText(EACCES), QStringLiteral("Keine Schreibberechtigung."));
    EXPECT_EQ(SafeWriter::errorText(EINVAL),
              QStringLiteral("Das Ziel ist keine gewöhnliche Datei."));
    // An error without a text of its own falls back to its number; EXDEV is 18 on Linux.
    EXPECT_EQ(SafeWriter::errorText(EXDEV), QStringLiteral("Schreibfehler (Systemfehler 18)."));
}

} // namespace
