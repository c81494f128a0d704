/*
 * Checks which path the settings file gets and that settings saved there can be loaded again. The
 * tests hand SettingsLocation the program path, the writable flag, the XDG value and the home
 * folder as plain arguments, so one machine can play several installations. The result of
 * configFolder goes into filePath, which answers with an .ini file beside the program or with
 * quiblet/quiblet.ini below that folder, making the folder in the second case. One test changes
 * HOME for the whole process and puts it back.
 */
#include "settings/SettingsLocation.h"

#include "ScratchFolder.h"
#include "settings/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(SettingsLocation, ConfigFolderFollowsTheXdgRules)
{
    // An absolute value is used with its trailing slash dropped, so "/srv/konfig/" gives
    // "/srv/konfig" and a name can be appended with one slash. An empty value gives the home
    // folder plus "/.config".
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

// Where the settings of one program file land, from what the program finds at start: its
// folder writable or not, $XDG_CONFIG_HOME and $HOME. Paths starting with "~/" lie in the
// scratch folder; the others are the system's own and are never written.
TEST(SettingsLocation, BesideAPortableProgramElseInTheConfigFolder)
{
    struct Case {
        const char* name;
        const char* program;
        // Passed in as a flag, so a writable /usr/games can be tried without the rights of root. A
        // system folder outweighs the flag: "/usr/games/quiblet" with true still gives the config
        // folder.
        bool writable;
        const char* xdgConfigHome;
        const char* home;
        const char* expected;
    };
    const Case table[] = {
        {"writable portable folder", "~/portabel/quiblet", true, "", "~/anna",
         "~/portabel/quiblet.ini"},
        {"portable folder, file named after the program", "~/portabel/Quiblet.exe", true, "",
         "~/anna", "~/portabel/Quiblet.ini"},
        {"read-only portable folder", "~/stick/quiblet", false, "", "~/anna",
         "~/anna/.config/quiblet/quiblet.ini"},
        {"/usr/bin for a user", "/usr/bin/quiblet", false, "", "~/anna",
         "~/anna/.config/quiblet/quiblet.ini"},
        {"/usr/games for root with HOME", "/usr/games/quiblet", true, "", "~/root",
         "~/root/.config/quiblet/quiblet.ini"},
        {"/usr/local/games for root", "/usr/local/games/quiblet", true, "", "~/root",
         "~/root/.config/quiblet/quiblet.ini"},
        {"writable folder in /opt", "/opt/quiblet/quiblet", true, "", "~/anna",
         "~/anna/.config/quiblet/quiblet.ini"},
        {"writable /bin", "/bin/quiblet", true, "", "~/root", "~/root/.config/quiblet/quiblet.ini"},
        {"XDG_CONFIG_HOME set", "/usr/games/quiblet", true, "~/konfig", "~/anna",
         "~/konfig/quiblet/quiblet.ini"},
        {"XDG_CONFIG_HOME relative", "/usr/games/quiblet", false, "konfig", "~/anna",
         "~/anna/.config/quiblet/quiblet.ini"},
        // In the config folder the name no longer follows the program file.
        {"config folder, program with extension", "/usr/bin/Quiblet.exe", false, "", "~/anna",
         "~/anna/.config/quiblet/quiblet.ini"},
        // A name that merely begins like a system folder is no system folder.
        {"/optional", "/optional/quiblet", true, "", "~/anna", "/optional/quiblet.ini"},
        {"/usrdata", "/usrdata/spiele/quiblet", true, "", "~/anna", "/usrdata/spiele/quiblet.ini"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, because filePath makes the config folder and one left by an
        // earlier case would upset the isDir check below.
        const ScratchFolder folder;
        // Only the "~/" prefix is replaced: "~/anna" becomes "anna" below the scratch folder. An
        // empty or relative value such as "konfig" passes unchanged, so configFolder gets to judge
        // it.
        const auto place = [&folder](const char* path) {
            const QString text = QString::fromUtf8(path);
            return text.startsWith(QStringLiteral("~/")) ? folder.pathOf(text.mid(2)) : text;
        };
        const QString configFolder =
            SettingsLocation::configFolder(place(c.xdgConfigHome), place(c.home));
        const QString path = SettingsLocation::filePath(place(c.program), c.writable, configFolder);
        EXPECT_EQ(path.toStdString(), place(c.expected).toStdString());
        // The config folder is made only when it is chosen, so the file can be written.
        EXPECT_EQ(QFileInfo(configFolder + QStringLiteral("/quiblet")).isDir(),
                  path.startsWith(configFolder));
    }
}

TEST(SettingsLocation, SystemFoldersAreFoundBehindSymbolicLinks)
{
    const ScratchFolder folder;
    const QString link = folder.pathOf(QStringLiteral("spiele"));
    // The link's own path says nothing of /usr/bin, so the answer is right only when the link is
    // followed. Since the writable flag is true below, the file would otherwise land beside the
    // program.
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr/bin"), link));
    EXPECT_TRUE(SettingsLocation::isSystemFolder(link));
    EXPECT_EQ(SettingsLocation::filePath(link + QStringLiteral("/quiblet"), true,
                                         folder.pathOf(QStringLiteral("konfig"))),
              folder.pathOf(QStringLiteral("konfig/quiblet/quiblet.ini")));
    EXPECT_FALSE(SettingsLocation::isSystemFolder(folder.path()));
}

TEST(SettingsLocation, WithoutHomeTheAccountsHomeFolderIsTaken)
{
    EXPECT_EQ(SettingsLocation::homeFolder(QStringLiteral("/home/anna/")),
              QStringLiteral("/home/anna"));
    // Qt's own answer without $HOME is the root folder, where the configuration folder
    // must not end up.
    const bool homeWasSet = qEnvironmentVariableIsSet("HOME");
    // An empty array is returned both for an unset and for an empty HOME, so homeWasSet has to
    // tell the two apart when the variable is restored.
    const QByteArray savedHome = qgetenv("HOME");
    qunsetenv("HOME");
    // The checks in the loop are EXPECTs, so even after a failure the lines that restore HOME are
    // reached.
    for (const char* home : {"", "anna"}) {
        SCOPED_TRACE(home);
        const QString folder = SettingsLocation::homeFolder(QString::fromLatin1(home));
        EXPECT_TRUE(QDir::isAbsolutePath(folder)) << folder.toStdString();
        EXPECT_NE(QDir::cleanPath(folder), QStringLiteral("/"));
    }
    if (homeWasSet)
        qputenv("HOME", savedHome);
}

TEST(SettingsLocation, SettingsInANewConfigFolderAreReadBackAtTheNextStart)
{
    const ScratchFolder folder;
    // Neither home nor .config is made here; save can succeed only because filePath makes the
    // whole chain of folders before it returns.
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
    // A read-only build tree would send the file to the config folder, and the comparisons below
    // would not apply, so the test stops here.
    ASSERT_TRUE(QFileInfo(QCoreApplication::applicationDirPath()).isWritable());
    const QFileInfo path(SettingsFilePath());
    EXPECT_EQ(path.absolutePath(), QCoreApplication::applicationDirPath());
    EXPECT_EQ(path.fileName(),
              SettingsFile::nameFor(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
}
