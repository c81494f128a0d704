#include "journal/JournalLock.h"
#include "ScratchFolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One game per journal folder: a second copy finds the folder held for as long as the first
// runs, and takes it once the first has ended.
TEST(JournalLock, HoldsTheFolderForOneGameAtATime)
{
    ScratchFolder scratch;
    const QString folder = scratch.path() + QStringLiteral("state/quiblet");
    {
        const JournalLock first(folder);
        ASSERT_TRUE(first.held());
        EXPECT_FALSE(first.anotherCopyRuns());
        const JournalLock second(folder);
        EXPECT_FALSE(second.held());
        EXPECT_TRUE(second.anotherCopyRuns());
        const JournalLock otherFolder(scratch.path() + QStringLiteral("elsewhere"));
        EXPECT_TRUE(otherFolder.held());
    }
    const JournalLock afterTheFirst(folder);
    EXPECT_TRUE(afterTheFirst.held());
}

// Where no lock can be made, no other copy is taken to run: the game plays without it.
TEST(JournalLock, AFolderWithoutRoomForTheLockStopsNoGame)
{
    ScratchFolder scratch;
    const QString file = scratch.addFile(QStringLiteral("datei"));
    for (const QString& folder : {file + QStringLiteral("/quiblet"), QString()}) {
        SCOPED_TRACE(folder.toStdString());
        const JournalLock lock(folder);
        EXPECT_FALSE(lock.held());
        EXPECT_FALSE(lock.anotherCopyRuns());
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("quiblet.lock"))) << "none in the working folder";
}

// A copy that crashed leaves its lock file behind; its process is gone, so the next start
// takes the folder over (and can then offer the crashed game).
TEST(JournalLock, ALockLeftByACrashedCopyIsTakenOver)
{
    ScratchFolder scratch;
    const QString folder = scratch.path() + QStringLiteral("quiblet");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(0);
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    QDir().mkpath(folder);
    scratch.addFile(QStringLiteral("quiblet/quiblet.lock"),
                    QByteArray::number(child) + '\n' +
                        QCoreApplication::applicationName().toUtf8() + '\n' +
                        QSysInfo::machineHostName().toUtf8() + '\n');
    const JournalLock lock(folder);
    EXPECT_TRUE(lock.held());
    EXPECT_FALSE(lock.anotherCopyRuns());
}

} // namespace
