/*
 * Checks the choice of a screen for the quiz master's window from plain rectangles, so no real
 * display is needed. ChooseArea picks a screen the main window is not on. ChooseOpening also
 * decides whether the window may open at once or the quiz master is asked first, and where the
 * game goes. Two tables of rows feed the parameterized tests; in both, the first screen of a list
 * counts as the primary one.
 */
#include "presenter/PresenterScreen.h"

#include <gtest/gtest.h>

namespace {

const QRect Left(0, 0, 1024, 768);
// Starts at x = 1024, right where Left ends after x = 1023, so a window can lie across both
// without a gap.
const QRect Right(1024, 0, 1280, 800);

struct ChoiceCase {
    const char* name;
    std::vector<QRect> screens;
    QRect mainFrame;
    // Empty when there is no second screen to open on.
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

// The screen holding the larger part of the window counts as the main window's. A frame at x = 900
// and 657 wide has 124 columns on Left and 533 on Right, so Left is chosen; at x = 500 it is 524
// against 133, so Right is. With three screens and the main window in the middle, the first free
// one in the list wins. The names double as test names and may hold only letters, digits and
// underscores.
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

// Free areas: the screens without a panel of 32 pixels at their top.
QRect freeOf(const QRect& screen)
{
    // Moves the top edge and keeps the bottom, so the height shrinks: Left becomes 1024 by 736,
    // starting at y = 32.
    return screen.adjusted(0, 32, 0, 0);
}

using Kind = PresenterScreen::Opening::Kind;

TEST(PresenterScreenTest, ALaptopsOwnPanelIsKnownByItsOutputName)
{
    // Upper and lower case do not matter, and the number may follow with or without a hyphen.
    for (const char* name : {"eDP-1", "eDP1", "LVDS-1", "lvds1", "DSI-1"})
        EXPECT_TRUE(PresenterScreen::IsBuiltIn(QString::fromUtf8(name))) << name;
    // The name has to begin with the panel's type: "Beamer eDP" only contains it, and "DP-1" is
    // merely the end of "eDP-1".
    for (const char* name : {"HDMI-1", "DP-1", "VGA-1", "DUMMY0", "", "Beamer eDP"})
        EXPECT_FALSE(PresenterScreen::IsBuiltIn(QString::fromUtf8(name))) << name;
}

struct OpeningCase {
    const char* name;
    std::vector<QRect> screens;
    QRect mainFrame;
    bool mainFullScreen;
    PresenterScreen::Opening opening;
    // One flag for each screen, in the order of screens. Rows that leave it out pass an empty
    // list, which must work like a list without any panel.
    std::vector<bool> builtIn = {};
};

void PrintTo(const OpeningCase& c, std::ostream* out)
{
    *out << c.name;
}

class PresenterOpeningTest : public testing::TestWithParam<OpeningCase> {};

// The quiz master's window opens unasked only on a screen other than the one the game fills;
// the room may look at any other screen, so the quiz master is asked first, with the game
// to go full screen on another screen and the quiz master's window where the game was.
TEST_P(PresenterOpeningTest, OpensUnaskedOnlyBesideAGameThatFillsItsScreen)
{
    const OpeningCase& c = GetParam();
    std::vector<QRect> areas;
    // Keeps areas in step with screens, as ChooseOpening gets them as two lists in the same order.
    for (const QRect& screen : c.screens)
        areas.push_back(freeOf(screen));
    const PresenterScreen::Opening opening =
        PresenterScreen::ChooseOpening(c.screens, areas, c.mainFrame, c.mainFullScreen, c.builtIn);
    // Comparing field by field shows which part of the decision is wrong.
    EXPECT_EQ(opening.kind, c.opening.kind);
    EXPECT_EQ(opening.gameScreen, c.opening.gameScreen);
    EXPECT_EQ(opening.presenterArea, c.opening.presenterArea);
}

// Lies wholly on Left, from x = 100 to 756; its counterpart below lies wholly on Right.
const QRect Window(100, 100, 657, 400);
const QRect WindowOnTheRight(1500, 100, 657, 400);

// In the expected openings the game gets a whole screen, as it goes full screen, while the quiz
// master's window gets a free area below the panel. The game's rectangle is empty when it stays as
// it is or there is no other screen. A maximised window fills the free area but is not full
// screen, so it still leads to a question. The flags can turn the result round: with Window on
// Left the game normally moves to Right, but if Right is the laptop's panel, the game gets Left
// and the quiz master Right.
INSTANTIATE_TEST_SUITE_P(
    Screens, PresenterOpeningTest,
    testing::Values(
        OpeningCase{
            "OneScreen", {Left}, Window, false, {Kind::AskToCoverTheGame, QRect(), QRect()}},
        OpeningCase{
            "OneScreenFullScreen", {Left}, Left, true, {Kind::AskToCoverTheGame, QRect(), QRect()}},
        OpeningCase{
            "NoScreenKnown", {}, Window, false, {Kind::AskToCoverTheGame, QRect(), QRect()}},
        OpeningCase{"FullScreenOnTheSecond",
                    {Left, Right},
                    Right,
                    true,
                    {Kind::BesideTheGame, QRect(), freeOf(Left)}},
        OpeningCase{"FullScreenOnTheFirst",
                    {Left, Right},
                    Left,
                    true,
                    {Kind::BesideTheGame, QRect(), freeOf(Right)}},
        OpeningCase{"WindowOnTheFirstAsAfterTheStart",
                    {Left, Right},
                    Window,
                    false,
                    {Kind::AskToMoveTheGame, Right, freeOf(Left)}},
        OpeningCase{"WindowOnTheSecond",
                    {Left, Right},
                    WindowOnTheRight,
                    false,
                    {Kind::AskToMoveTheGame, Left, freeOf(Right)}},
        OpeningCase{"WindowMaximisedOnTheSecond",
                    {Left, Right},
                    freeOf(Right),
                    false,
                    {Kind::AskToMoveTheGame, Left, freeOf(Right)}},
        OpeningCase{"WindowOffEveryScreenCountsAsOnThePrimary",
                    {Left, Right},
                    QRect(5000, 5000, 657, 400),
                    false,
                    {Kind::AskToMoveTheGame, Right, freeOf(Left)}},
        OpeningCase{"ThreeScreensFullScreenInTheMiddle",
                    {Left, Right, QRect(2304, 0, 800, 600)},
                    Right,
                    true,
                    {Kind::BesideTheGame, QRect(), freeOf(Left)}},
        // A laptop's own panel is the quiz master's, wherever the game's window is.
        OpeningCase{"GameOnTheLaptopsPanel",
                    {Left, Right},
                    Window,
                    false,
                    {Kind::AskToMoveTheGame, Right, freeOf(Left)},
                    {true, false}},
        OpeningCase{"GameOnTheProjectorBesideTheLaptopsPanel",
                    {Left, Right},
                    Window,
                    false,
                    {Kind::AskToMoveTheGame, Left, freeOf(Right)},
                    {false, true}},
        OpeningCase{"NoPanelKnown",
                    {Left, Right},
                    WindowOnTheRight,
                    false,
                    {Kind::AskToMoveTheGame, Left, freeOf(Right)},
                    {false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
