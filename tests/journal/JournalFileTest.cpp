#include "journal/JournalFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

// Plain C++ without Qt: the same tests also run under ThreadSanitizer, in a build of this
// file and JournalFile alone.
namespace {

class JournalFileTest : public testing::Test {
protected:
    JournalFileTest()
    {
        char pattern[] = "/tmp/quiblet-journal-XXXXXX";
        const char* made = ::mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        folder = made ? made : "";
    }
    ~JournalFileTest() override
    {
        ::unlink(path().c_str());
        ::rmdir(folder.c_str());
    }
    std::string path() const { return folder + "/run.journal"; }
    std::string content() const
    {
        std::ifstream file(path(), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::string folder;
};

// Lines are in the file as soon as append() returns (a killed program keeps them), in
// order, and after the existing content; waitForDisk() returns once they are synced.
TEST_F(JournalFileTest, AppendedLinesAreInTheFileAtOnce)
{
    {
        std::ofstream existing(path(), std::ios::binary);
        existing << "earlier\n";
    }
    JournalFile file(path());
    ASSERT_FALSE(file.failed());
    std::string expected = "earlier\n";
    for (int i = 0; i < 200; ++i) {
        const std::string line = "record " + std::to_string(i) + "\n";
        ASSERT_TRUE(file.append(line));
        expected += line;
        ASSERT_EQ(content(), expected) << "after record " << i;
    }
    file.waitForDisk();
    EXPECT_FALSE(file.failed());
}

// The game goes on appending from its thread while the syncing thread syncs: many lines
// in quick succession, the file closed at once afterwards. Under ThreadSanitizer this is
// the hand-over between the two threads.
TEST_F(JournalFileTest, ManyQuickAppendsAndAClose)
{
    std::string expected;
    {
        JournalFile file(path());
        for (int i = 0; i < 2000; ++i) {
            const std::string line = std::to_string(i) + "\n";
            ASSERT_TRUE(file.append(line));
            expected += line;
            if (i % 500 == 0)
                file.waitForDisk();
            ASSERT_FALSE(file.failed());
        }
    }
    EXPECT_EQ(content(), expected);
}

// A full device: the append fails with ENOSPC, and so does every later one.
TEST_F(JournalFileTest, AFullDeviceFailsTheAppend)
{
    JournalFile file("/dev/full");
    ASSERT_FALSE(file.failed());
    EXPECT_FALSE(file.append("record\n"));
    EXPECT_TRUE(file.failed());
    EXPECT_EQ(file.error(), ENOSPC);
    EXPECT_FALSE(file.append("another\n"));
    file.waitForDisk();
}

// A file that cannot be opened (its folder is missing) fails from the start.
TEST_F(JournalFileTest, AFileThatCannotBeOpenedFails)
{
    JournalFile file(folder + "/missing/run.journal");
    EXPECT_TRUE(file.failed());
    EXPECT_EQ(file.error(), ENOENT);
    EXPECT_FALSE(file.append("record\n"));
    file.waitForDisk();
}

} // namespace
