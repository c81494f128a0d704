#include "buzzers/SdlControllers.h"

#include "VirtualPads.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Kind = VirtualPads::Kind;

struct Buzz {
    int group;
    Clock::time_point when;
};

class SdlControllersTest : public testing::Test {
protected:
    SdlControllersTest()
    {
        QObject::connect(&controllers, &SdlControllers::buzzed,
                         [this](int group, Clock::time_point when) {
                             buzzes.push_back({group, when});
                         });
        QObject::connect(&controllers, &SdlControllers::pressed,
                         [this](const BuzzerButton& button) { presses.push_back(button); });
    }

    std::vector<int> groups() const
    {
        std::vector<int> result;
        for (const Buzz& buzz : buzzes)
            result.push_back(buzz.group);
        return result;
    }

    // Presses one button of each pad in turn, then reads them all at once.
    void pressAll(const std::vector<int>& pads, int button = 0)
    {
        for (const int pad : pads)
            pads_.press(pad, button);
        controllers.poll();
    }

    VirtualPads pads_;
    SdlControllers controllers;
    std::vector<Buzz> buzzes;
    std::vector<BuzzerButton> presses;
};

// Ten pads, five known controllers and five plain joysticks, pressed in a scripted order a
// millisecond or two apart (two of them within the same millisecond) and read only later in
// one go: they buzz in the order of the presses, for the groups of their connection order,
// each at the time of its own press, not at the time it was read.
TEST_F(SdlControllersTest, TenPadsBuzzInTheOrderAndAtTheTimeOfTheirPresses)
{
    ASSERT_TRUE(controllers.available());
    std::vector<int> pads;
    for (int i = 0; i < 10; ++i)
        pads.push_back(pads_.plug(i % 2 ? Kind::Joystick : Kind::Controller,
                                  "Pad " + std::to_string(i), 12, static_cast<Uint16>(i + 1)));
    controllers.poll();
    ASSERT_EQ(controllers.devices().size(), 10u);

    struct Step {
        int pad;
        int pauseMs; // before the press
    };
    const std::vector<Step> script = {{7, 0}, {2, 2}, {9, 1}, {0, 0}, {5, 3},
                                      {1, 1}, {8, 2}, {3, 1}, {6, 2}, {4, 1}};
    const Clock::time_point begin = Clock::now();
    std::vector<Clock::time_point> pressedAt;
    for (const Step& step : script) {
        std::this_thread::sleep_for(std::chrono::milliseconds(step.pauseMs));
        pressedAt.push_back(Clock::now());
        pads_.press(pads[step.pad], 4);
    }
    const Clock::time_point lastPress = Clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    controllers.poll();

    std::vector<int> expected;
    for (const Step& step : script)
        expected.push_back(step.pad);
    EXPECT_EQ(groups(), expected);
    ASSERT_EQ(buzzes.size(), script.size());
    for (std::size_t i = 0; i < buzzes.size(); ++i) {
        SCOPED_TRACE(i);
        // SDL's clock counts whole milliseconds, at either end of an age.
        EXPECT_GE(buzzes[i].when, begin - std::chrono::milliseconds(2));
        EXPECT_LE(buzzes[i].when, lastPress + std::chrono::milliseconds(2));
        EXPECT_GE(buzzes[i].when, pressedAt[i] - std::chrono::milliseconds(2));
        if (i > 0) {
            EXPECT_GE(buzzes[i].when, buzzes[i - 1].when);
        }
    }
    // A pause of two milliseconds shows between the presses it separates.
    EXPECT_GE(buzzes[1].when - buzzes[0].when, std::chrono::milliseconds(1));
}

// A known game controller reports a press both as a joystick and as a controller: it buzzes
// once, and again at the next press of the same button.
TEST_F(SdlControllersTest, EachPressBuzzesOnce)
{
    const int controller = pads_.plug(Kind::Controller, "Controller");
    const int joystick = pads_.plug(Kind::Joystick, "Joystick");
    controllers.poll();
    pressAll({controller, joystick, controller, joystick}, SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(groups(), (std::vector<int>{0, 1, 0, 1}));
    ASSERT_EQ(presses.size(), 4u);
    EXPECT_EQ(presses[0].button, SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(presses[0].device.name, QStringLiteral("Controller"));
    EXPECT_EQ(presses[1].device.name, QStringLiteral("Joystick"));
}

// Devices come and go during a game: the others keep their groups, one plugged in again
// gets its group back, a new one the first free group, and one pulled out and plugged in
// between two reads is found too.
TEST_F(SdlControllersTest, DevicesComeAndGoDuringAGame)
{
    const int a = pads_.plug(Kind::Controller, "Pad A", 12, 1);
    const int b = pads_.plug(Kind::Joystick, "Pad B", 12, 2);
    const int c = pads_.plug(Kind::Controller, "Pad C", 12, 3);
    controllers.poll();
    pressAll({a, b, c});
    EXPECT_EQ(groups(), (std::vector<int>{0, 1, 2}));

    buzzes.clear();
    pads_.unplug(b);
    controllers.poll();
    EXPECT_EQ(controllers.devices().size(), 2u);
    pressAll({c, a});
    EXPECT_EQ(groups(), (std::vector<int>{2, 0}));

    buzzes.clear();
    const int bAgain = pads_.plug(Kind::Joystick, "Pad B", 12, 2);
    const int d = pads_.plug(Kind::Joystick, "Pad D", 12, 4);
    controllers.poll();
    pressAll({d, bAgain, c});
    EXPECT_EQ(groups(), (std::vector<int>{3, 1, 2}));

    buzzes.clear();
    pads_.unplug(a);
    const int aAgain = pads_.plug(Kind::Controller, "Pad A", 12, 1);
    controllers.poll();
    pressAll({aAgain, d});
    EXPECT_EQ(groups(), (std::vector<int>{0, 3}));
    EXPECT_EQ(controllers.devices().size(), 4u);
}

// A pad plugged in again takes the group it had while that group is free, even when an
// earlier group is free too; once another pad has taken its group, it takes the first free
// one.
TEST_F(SdlControllersTest, APadPluggedInAgainGetsItsGroupBackWhileFree)
{
    const int a = pads_.plug(Kind::Controller, "Pad A", 12, 1);
    const int b = pads_.plug(Kind::Joystick, "Pad B", 12, 2);
    const int c = pads_.plug(Kind::Controller, "Pad C", 12, 3);
    controllers.poll();
    pads_.unplug(a);
    pads_.unplug(b);
    controllers.poll();
    const int bAgain = pads_.plug(Kind::Joystick, "Pad B", 12, 2);
    controllers.poll();
    pressAll({bAgain, c});
    EXPECT_EQ(groups(), (std::vector<int>{1, 2})) << "B is back in its own group";

    buzzes.clear();
    const int d = pads_.plug(Kind::Joystick, "Pad D", 12, 4);
    controllers.poll();
    const int aAgain = pads_.plug(Kind::Controller, "Pad A", 12, 1);
    controllers.poll();
    pressAll({d, aAgain});
    EXPECT_EQ(groups(), (std::vector<int>{0, 3})) << "D took A's group, A the first free one";
}

// Identical pads (the same GUID and name) are told apart by the order they came in; the
// first one pulled out and plugged in again is the first again, and keeps its group.
TEST_F(SdlControllersTest, IdenticalPadsAreToldApartAndFoundAgain)
{
    const int first = pads_.plug(Kind::Controller, "Twin");
    const int second = pads_.plug(Kind::Controller, "Twin");
    controllers.poll();
    const std::vector<BuzzerDevice> devices = controllers.devices();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].guid, devices[1].guid);
    EXPECT_EQ(devices[0].copy, 0);
    EXPECT_EQ(devices[1].copy, 1);

    BuzzerAssignment assignment;
    assignment.assign(0, {devices[1], SDL_CONTROLLER_BUTTON_A});
    assignment.assign(1, {devices[0], SDL_CONTROLLER_BUTTON_A});
    controllers.setAssignment(assignment);
    pressAll({first, second});
    EXPECT_EQ(groups(), (std::vector<int>{1, 0}));

    buzzes.clear();
    pads_.unplug(first);
    controllers.poll();
    const int firstAgain = pads_.plug(Kind::Controller, "Twin");
    controllers.poll();
    pressAll({second, firstAgain});
    EXPECT_EQ(groups(), (std::vector<int>{0, 1}));
}

// A set of handsets on one receiver is one device: each handset buzzes with its assigned
// button, its other buttons do nothing, and a device without assignment takes the first
// group the assignment leaves free.
TEST_F(SdlControllersTest, HandsetsOnOneReceiverBuzzForTheirOwnGroups)
{
    const int handsets = pads_.plug(Kind::Joystick, "Buzz", 20);
    const int pad = pads_.plug(Kind::Controller, "Pad");
    controllers.poll();
    const BuzzerDevice receiver = controllers.devices().at(0);
    BuzzerAssignment assignment;
    for (int handset = 0; handset < 4; ++handset)
        assignment.assign(handset, {receiver, handset * 5});
    controllers.setAssignment(assignment);

    for (const int button : {10, 3, 0, 15, 5})
        pads_.press(handsets, button);
    pads_.press(pad, SDL_CONTROLLER_BUTTON_X);
    controllers.poll();
    EXPECT_EQ(groups(), (std::vector<int>{2, 0, 3, 1, 4}));
}

// While the quiz master assigns buzzers, presses are reported but buzz for no group.
TEST_F(SdlControllersTest, ListeningPressesDoNotBuzz)
{
    const int pad = pads_.plug(Kind::Joystick, "Pad");
    controllers.poll();
    controllers.setListening(true);
    pressAll({pad}, 7);
    EXPECT_TRUE(buzzes.empty());
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].button, 7);
    controllers.setListening(false);
    pressAll({pad}, 7);
    EXPECT_EQ(groups(), (std::vector<int>{0}));
}

} // namespace
