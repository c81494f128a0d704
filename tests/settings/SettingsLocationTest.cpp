#include "settings/SettingsLocation.h"

#include "ScratchFolder.h"
#include "settings/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(SettingsLocation, ConfigFolderFollowsTheXdgRules)
{
    struct Case {
        const char* xdgConfigHome;
        const char* expected;
    };
    const Case table[] = {
        {"/srv/konfig", "/srv/konfig"},
        {"/srv/konfig/", "/srv/konfig"},
        {"", "/home/anna/.config"},
        // A relative path is invalid by the rules and is ignored.
        {"konfig", "/home/anna/.config"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.xdgConfigHome);
        EXPECT_EQ(SettingsLocation::configFolder(QString::fromLatin1(c.xdgConfigHome),
                                                 QStringLiteral("/home/anna")),
                  QString::fromLatin1(c.expected));
    }
}

TEST(SettingsLocation, BesideAWritableProgramElseInTheConfigFolder)
{
    struct Case {
        const char* program;
        bool writable;
        const char* expected; // below the scratch folder
    };
    const Case table[] = {
        {"portabel/quiblet", true, "portabel/quiblet.ini"},
        {"portabel/Quiblet.exe", true, "portabel/Quiblet.ini"},
        {"usr/bin/quiblet", false, "konfig/quiblet/quiblet.ini"},
        // In the config folder the name no longer follows the program file.
        {"usr/bin/Quiblet.exe", false, "konfig/quiblet/quiblet.ini"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.program);
        const ScratchFolder folder;
        const QString path =
            SettingsLocation::filePath(folder.pathOf(QString::fromLatin1(c.program)), c.writable,
                                       folder.pathOf(QStringLiteral("konfig")));
        EXPECT_EQ(path, folder.pathOf(QString::fromLatin1(c.expected)));
        // The config folder is made only when it is chosen, so the file can be written.
        EXPECT_EQ(QFileInfo(path).dir().exists(), !c.writable);
    }
}

TEST(SettingsLocation, SettingsInANewConfigFolderAreReadBackAtTheNextStart)
{
    const ScratchFolder folder;
    const QString configFolder = folder.pathOf(QStringLiteral("home/.config"));
    GameSettings chosen;
    chosen.CurrentPicturePath = QStringLiteral("/usr/share/quiblet/demo/Uhr.jpg");
    chosen.NoiseLevel = 8;
    chosen.ShowTips = false;
    ASSERT_TRUE(
        SettingsFile::save(chosen, SettingsLocation::filePath(QStringLiteral("/usr/bin/quiblet"),
                                                              false, configFolder)));

    GameSettings next;
    SettingsFile::load(
        next, SettingsLocation::filePath(QStringLiteral("/usr/bin/quiblet"), false, configFolder));
    EXPECT_EQ(next.CurrentPicturePath, chosen.CurrentPicturePath);
    EXPECT_EQ(next.NoiseLevel, 8);
    EXPECT_FALSE(next.ShowTips);
}

TEST(SettingsLocation, TheTestProgramInTheBuildTreeKeepsItsSettingsBesideItself)
{
    ASSERT_TRUE(QFileInfo(QCoreApplication::applicationDirPath()).isWritable());
    const QFileInfo path(SettingsFilePath());
    EXPECT_EQ(path.absolutePath(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(path.fileName(),
              SettingsFile::nameFor(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
}
