#include "pictures/ShownList.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(ShownListTest, APathCountsAsShownWhereverItOccursWithCase)
{
    ShownList shown;
    shown.append("/p/a.jpg.bmp");
    shown.append("/p/B.bmp");
    const QStringList paths{"/p/a.jpg", "/p/a.jpg.bmp",          "/p/b.bmp", "/p/B.bmp", "/p/c.bmp",
                            "bmp/p/B",  "/p/a.jpg.bmp/p/B.bmp/", ""};
    const std::vector<bool> expected{true, true, false, true, false, true, false, true};
    EXPECT_EQ(shown.containsEach(paths), expected);
    for (qsizetype i = 0; i < paths.size(); ++i) {
        SCOPED_TRACE(paths[i].toStdString());
        EXPECT_EQ(shown.contains(paths[i]), expected[static_cast<size_t>(i)]);
    }

    shown.clear();
    EXPECT_EQ(shown.containsEach({"/p/a.jpg", "/p/B.bmp"}), (std::vector<bool>{false, false}));
}

// The one-pass search must agree with a plain substring search for any text and paths:
// texts and paths made of few letters give many overlaps, occurrences across the joins,
// paths that are prefixes of each other, paths with and without a common beginning.
TEST(ShownListTest, FindsInOnePassWhatASubstringSearchFinds)
{
    std::mt19937 engine(7);
    const auto draw = [&](int below) {
        return std::uniform_int_distribution<int>(0, below - 1)(engine);
    };
    const auto word = [&](int maxLength) {
        QString text;
        for (int n = draw(maxLength + 1); n > 0; --n)
            text += QChar(u"ab/."[draw(4)]);
        return text;
    };
    for (int round = 0; round < 3000; ++round) {
        ShownList shown;
        for (int n = draw(6); n > 0; --n)
            shown.append(word(6));
        const QString common = draw(2) ? QStringLiteral("/a") : QString();
        QStringList paths;
        for (int n = 1 + draw(8); n > 0; --n)
            paths << common + word(5);
        std::vector<bool> expected;
        for (const QString& path : paths)
            expected.push_back(shown.text().contains(path));
        SCOPED_TRACE(shown.text().toStdString() + " / " + paths.join(' ').toStdString());
        ASSERT_EQ(shown.containsEach(paths), expected);
    }
}

} // namespace
