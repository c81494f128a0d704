/*
 * Checks which demo folder is found, using real folders built in a fresh scratch folder for each
 * case. The installed folder wins over the one in the source tree, and an empty string stands for
 * none.
 */
#include "app/DemoFolder.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

TEST(DemoFolder, InstalledBeforeTheSourceTreeBeforeNone)
{
    struct Case {
        const char* name;
        bool installed;
        bool inSourceTree;
        const char* expected; // below the scratch folder; empty for none
    };
    const Case table[] = {
        {"installed and in the source tree", true, true, "usr/share/quiblet/demo"},
        {"installed only", true, false, "usr/share/quiblet/demo"},
        {"run from the build tree", false, true, "quelle/demo"},
        {"neither", false, false, ""},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        const ScratchFolder folder;
        // The relative path is resolved from usr/bin, so this folder is made in every case:
        // usr/bin/../share/quiblet/demo leads to usr/share/quiblet/demo.
        folder.addFolder(QStringLiteral("usr"));
        folder.addFolder(QStringLiteral("usr/bin"));
        if (c.installed) {
            folder.addFolder(QStringLiteral("usr/share"));
            folder.addFolder(QStringLiteral("usr/share/quiblet"));
            folder.addFolder(QStringLiteral("usr/share/quiblet/demo"));
        }
        if (c.inSourceTree) {
            folder.addFolder(QStringLiteral("quelle"));
            folder.addFolder(QStringLiteral("quelle/demo"));
        }
        const QString expected =
            *c.expected ? folder.pathOf(QString::fromLatin1(c.expected)) : QString();
        EXPECT_EQ(DemoFolder::find(folder.pathOf(QStringLiteral("usr/bin")),
                                   QStringLiteral("../share/quiblet/demo"),
                                   folder.pathOf(QStringLiteral("quelle/demo"))),
                  expected);
    }
}

TEST(DemoFolder, AFileOfThatNameIsNoFolder)
{
    const ScratchFolder folder;
    folder.addFolder(QStringLiteral("bin"));
    // The file lies exactly where "../demo" leads from bin, so a check for mere existence would
    // wrongly return it. With an empty source tree path there is no second candidate to hide that.
    folder.addFile(QStringLiteral("demo"));
    EXPECT_EQ(DemoFolder::find(folder.pathOf(QStringLiteral("bin")), QStringLiteral("../demo"),
                               QString()),
              QString());
}
