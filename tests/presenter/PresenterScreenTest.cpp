#include "presenter/PresenterScreen.h"

#include <gtest/gtest.h>

namespace {

const QRect Left(0, 0, 1024, 768);
const QRect Right(1024, 0, 1280, 800);

struct ChoiceCase {
    const char* name;
    std::vector<QRect> screens;
    QRect mainFrame;
    std::optional<QRect> area;
};

void PrintTo(const ChoiceCase& c, std::ostream* out)
{
    *out << c.name;
}

class PresenterScreenTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(PresenterScreenTest, OpensWhereTheMainWindowIsNot)
{
    const ChoiceCase& c = GetParam();
    EXPECT_EQ(PresenterScreen::ChooseArea(c.screens, c.mainFrame), c.area);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PresenterScreenTest,
    testing::Values(
        ChoiceCase{"OneScreen", {Left}, QRect(100, 100, 657, 400), std::nullopt},
        ChoiceCase{"NoScreenKnown", {}, QRect(100, 100, 657, 400), std::nullopt},
        ChoiceCase{"MainOnTheFirst", {Left, Right}, QRect(100, 100, 657, 400), Right},
        ChoiceCase{"MainOnTheSecond", {Left, Right}, QRect(1500, 100, 657, 400), Left},
        ChoiceCase{"MainMostlyOnTheSecond", {Left, Right}, QRect(900, 100, 657, 400), Left},
        ChoiceCase{"MainMostlyOnTheFirst", {Left, Right}, QRect(500, 100, 657, 400), Right},
        ChoiceCase{"MainFullScreenOnTheSecond", {Left, Right}, Right, Left},
        ChoiceCase{"MainOffEveryScreenCountsAsOnThePrimary",
                   {Left, Right},
                   QRect(5000, 5000, 657, 400),
                   Right},
        ChoiceCase{"ThreeScreensMainInTheMiddle",
                   {Left, Right, QRect(2304, 0, 800, 600)},
                   QRect(1500, 100, 657, 400),
                   Left}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
