/*
 * Checks in one table which texts count as an integer, decimal or hexadecimal after a dollar sign,
 * and which are refused.
 */
#include "settings/IntegerText.h"

#include <gtest/gtest.h>

namespace {

TEST(IntegerText, ReadsWhatTheFilesAndBoxesWrite)
{
    const struct {
        const char* text;
        // Empty when the text is refused as a whole: leading blanks pass, a trailing one does not.
        std::optional<int> value;
    } table[] = {
        {"5", 5},
        {"-4", -4},
        {"+7", 7},
        {"   12", 12},
        {"$1F", 31},
        {"-$ff", -255},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"7 ", std::nullopt},
        {"abc", std::nullopt},
        {"1a", std::nullopt},
        {"$", std::nullopt},
        {"12.5", std::nullopt},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(IntegerText::read(QString::fromUtf8(row.text)), row.value);
    }
}

} // namespace
