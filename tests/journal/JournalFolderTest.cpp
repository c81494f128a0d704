/*
 * Checks which folder journals go to and which of them outlast a cleanup. The folder choice is
 * tested on plain path strings, while naming, listing and removal work on real files in a scratch
 * folder. There the test asks for a path and then writes the file itself, as the next name depends
 * on what already exists.
 */
#include "journal/JournalFolder.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

// A settings file lying directly in the program folder marks a portable copy, and that outranks
// XDG_STATE_HOME: the fourth case passes /home/q/state and still expects /media/stick/Quiblet.
TEST(JournalFolder, LiesInTheStateFolderOrBesideAPortableSettingsFile)
{
    struct Case {
        const char* name;
        QString settingsFile, programFolder, xdgStateHome, home, expected;
    };
    const Case cases[] = {
        {"installed, XDG_STATE_HOME set", "/home/q/.config/quiblet/quiblet.ini", "/usr/games",
         "/home/q/state", "/home/q", "/home/q/state/quiblet"},
        {"installed, no XDG_STATE_HOME", "/home/q/.config/quiblet/quiblet.ini", "/usr/games", "",
         "/home/q", "/home/q/.local/state/quiblet"},
        {"a relative XDG_STATE_HOME is ignored", "/home/q/.config/quiblet/quiblet.ini",
         "/usr/games", "state", "/home/q", "/home/q/.local/state/quiblet"},
        {"portable: beside the settings file", "/media/stick/Quiblet/quiblet.ini",
         "/media/stick/Quiblet", "/home/q/state", "/home/q", "/media/stick/Quiblet"},
        {"portable, folder given with a slash", "/media/stick/Quiblet/quiblet.ini",
         "/media/stick/Quiblet/", "", "/home/q", "/media/stick/Quiblet"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JournalFolder::folderFor(c.settingsFile, c.programFolder, c.xdgStateHome, c.home),
                  c.expected)
            << c.name;
}

// Each run's journal is named by its start; the newest come first; two runs in the same
// second get two files; only the newest twenty stay.
TEST(JournalFolder, KeepsTheNewestTwentyJournalsByTheirTime)
{
    ScratchFolder scratch;
    const QString folder = scratch.path() + QStringLiteral("state/quiblet");
    const QDateTime start(QDate(2026, 12, 17), QTime(20, 30, 15));
    const QString first = JournalFolder::newJournalPath(folder, start);
    EXPECT_EQ(first, folder + QStringLiteral("/quiblet-2026-12-17-203015.journal"));
    ASSERT_TRUE(QDir(folder).exists()) << "the folder is made";
    // Without this file on disk the second call with the same start would find the name still
    // free.
    scratch.addFile(QStringLiteral("state/quiblet/quiblet-2026-12-17-203015.journal"), "x");
    const QString sameSecond = JournalFolder::newJournalPath(folder, start);
    EXPECT_NE(sameSecond, first);
    scratch.addFile(QStringLiteral("state/quiblet/") + QFileInfo(sameSecond).fileName(), "x");
    EXPECT_EQ(JournalFolder::journals(folder), (QStringList{sameSecond, first}));

    for (int day = 1; day <= 25; ++day) {
        const QString path =
            JournalFolder::newJournalPath(folder, QDateTime(QDate(2027, 1, day), QTime(19, 0)));
        scratch.addFile(QStringLiteral("state/quiblet/") + QFileInfo(path).fileName(), "x");
    }
    scratch.addFile(QStringLiteral("state/quiblet/quiblet.ini"), "not a journal");
    // By now 27 journals exist, two of December and 25 of January; dropping the oldest seven takes
    // both December ones and 1 to 5 January.
    JournalFolder::removeOld(folder);
    const QStringList kept = JournalFolder::journals(folder);
    ASSERT_EQ(kept.size(), JournalFolder::KeptJournals);
    EXPECT_EQ(QFileInfo(kept.front()).fileName(),
              QStringLiteral("quiblet-2027-01-25-190000.journal"));
    EXPECT_EQ(QFileInfo(kept.back()).fileName(),
              QStringLiteral("quiblet-2027-01-06-190000.journal"));
    // A portable copy keeps its settings in this same folder, so the cleanup must leave other
    // files alone.
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/quiblet.ini")));
}

} // namespace
