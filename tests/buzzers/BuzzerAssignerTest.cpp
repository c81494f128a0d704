#include "buzzers/BuzzerAssigner.h"

#include "FakePlatform.h"
#include "ScratchFolder.h"
#include "VirtualPads.h"
#include "buzzers/BuzzerAssignmentFile.h"
#include "buzzers/SdlControllers.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

namespace {

using Kind = VirtualPads::Kind;

class BuzzerAssignerTest : public testing::Test {
protected:
    BuzzerAssignerTest()
    {
        for (const char* name : {"Rot", "Gelb", "Blau"})
            pads.push_back(virtualPads.plug(Kind::Controller, name));
        handsets = virtualPads.plug(Kind::Joystick, "Buzz", 20);
        startControllers();
        // At each prompt the quiz master presses the next scripted buttons; none left is Esc.
        platform.onPrompt = [this](const QString&) {
            if (script.empty())
                return;
            for (const auto& [pad, button] : script.front())
                virtualPads.press(pad, button);
            script.pop_front();
            controllers->poll();
        };
    }

    void startControllers()
    {
        controllers = std::make_unique<SdlControllers>();
        controllers->poll();
        QObject::connect(
            controllers.get(), &SdlControllers::buzzed,
            [this](int group, std::chrono::steady_clock::time_point) { buzzes.push_back(group); });
    }

    // Presses one button of each pad, and the groups they buzzed for.
    std::vector<int> buzz(const std::vector<std::pair<int, int>>& presses)
    {
        buzzes.clear();
        for (const auto& [pad, button] : presses)
            virtualPads.press(pad, button);
        controllers->poll();
        return buzzes;
    }

    bool run(int groups) { return BuzzerAssigner(platform, *controllers, file).run(groups); }

    ScratchFolder folder;
    QString file = folder.pathOf(QStringLiteral("quiblet-buzzer.ini"));
    FakePlatform platform;
    VirtualPads virtualPads;
    std::vector<int> pads;
    int handsets = 0;
    std::unique_ptr<SdlControllers> controllers;
    std::deque<std::vector<std::pair<int, int>>> script;
    std::vector<int> buzzes;
};

// Four groups, three pads and a set of handsets: the quiz master presses a pad for A, a
// handset for B, the handset of B again and then another for C (the second press counts),
// and Esc at D. The presses buzz for no group meanwhile; afterwards each assigned button
// buzzes for its group and the pads not pressed take the free groups in connection order.
TEST_F(BuzzerAssignerTest, AsksForEachGroupInTurnUntilEsc)
{
    script = {
        {{pads[1], SDL_CONTROLLER_BUTTON_Y}}, {{handsets, 5}}, {{handsets, 5}, {handsets, 10}}};
    EXPECT_TRUE(run(4));
    EXPECT_EQ(platform.prompts,
              (QStringList{"Gruppe A: bitte den Buzzer drücken … (Esc bricht ab)",
                           "Gruppe B: bitte den Buzzer drücken … (Esc bricht ab)",
                           "Gruppe C: bitte den Buzzer drücken … (Esc bricht ab)",
                           "Gruppe D: bitte den Buzzer drücken … (Esc bricht ab)"}));
    EXPECT_TRUE(buzzes.empty());
    EXPECT_TRUE(platform.messages.isEmpty());

    EXPECT_EQ(buzz({{handsets, 10},
                    {pads[0], 0},
                    {pads[1], 0},
                    {handsets, 5},
                    {pads[2], 0},
                    {handsets, 0}}),
              (std::vector<int>{2, 3, 0, 1, 4}));
    EXPECT_EQ(BuzzerAssignmentFile::load(file), controllers->assignment());
}

// The file is read again in a later run, after every device was pulled out and plugged in
// again in another order: each button buzzes for the group it was assigned to.
TEST_F(BuzzerAssignerTest, TheAssignmentSurvivesUnpluggingAndANewRun)
{
    script = {{{pads[2], 0}}, {{pads[0], 0}}, {{handsets, 15}}};
    ASSERT_TRUE(run(3));
    controllers.reset();
    for (const int pad : pads)
        virtualPads.unplug(pad);
    virtualPads.unplug(handsets);
    handsets = virtualPads.plug(Kind::Joystick, "Buzz", 20);
    pads = {virtualPads.plug(Kind::Controller, "Blau"), virtualPads.plug(Kind::Controller, "Rot"),
            virtualPads.plug(Kind::Controller, "Gelb")};

    startControllers();
    controllers->setAssignment(BuzzerAssignmentFile::load(file));
    // Blau, Rot, Gelb (unassigned: the first free group), the handset of C, and another
    // button of the receiver, which is assigned to that one group only.
    EXPECT_EQ(buzz({{pads[0], 3}, {pads[1], 3}, {pads[2], 3}, {handsets, 15}, {handsets, 1}}),
              (std::vector<int>{0, 1, 3, 2, 2}));
}

// Esc at the first prompt changes nothing: neither the assignment in use nor the file.
TEST_F(BuzzerAssignerTest, EscAtTheFirstGroupKeepsTheAssignment)
{
    script = {{{pads[2], 0}}};
    ASSERT_TRUE(run(2));
    const QByteArray before = [&] {
        QFile saved(file);
        return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
    }();
    const BuzzerAssignment assignment = controllers->assignment();
    platform.prompts.clear();

    EXPECT_FALSE(run(2));
    EXPECT_EQ(platform.prompts.size(), 1);
    EXPECT_EQ(controllers->assignment(), assignment);
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), before);
    EXPECT_EQ(buzz({{pads[2], 0}}), (std::vector<int>{0}));
}

TEST_F(BuzzerAssignerTest, WithoutGroupsOrDevicesItOnlySaysSo)
{
    EXPECT_FALSE(run(0));
    EXPECT_EQ(platform.messages, QStringList{BuzzerAssigner::NoGroupsMessage});

    platform.messages.clear();
    controllers.reset();
    for (const int pad : pads)
        virtualPads.unplug(pad);
    virtualPads.unplug(handsets);
    startControllers();
    EXPECT_FALSE(run(4));
    EXPECT_EQ(platform.messages, QStringList{BuzzerAssigner::NoDevicesMessage});
    EXPECT_TRUE(platform.prompts.isEmpty());
    EXPECT_FALSE(QFile::exists(file));
}

// A file that cannot be written is reported; the assignment is used all the same.
TEST_F(BuzzerAssignerTest, AFileThatCannotBeWrittenIsReported)
{
    file = folder.pathOf(QStringLiteral("fehlt/quiblet-buzzer.ini"));
    script = {{{pads[1], 0}}};
    EXPECT_TRUE(run(1));
    ASSERT_EQ(platform.messages.size(), 1);
    EXPECT_TRUE(platform.messages[0].startsWith(
        QStringLiteral("Die Buzzer-Zuordnung konnte nicht gespeichert werden:\r")));
    EXPECT_EQ(buzz({{pads[1], 0}, {pads[0], 0}}), (std::vector<int>{0, 1}));
}

// A damaged file is no assignment: the devices buzz in connection order.
TEST_F(BuzzerAssignerTest, ADamagedFileLeavesTheConnectionOrder)
{
    folder.addFile(QStringLiteral("quiblet-buzzer.ini"),
                   "Quiblet Buzzer-Zuordnung 1\r\nA;0;0;kaputt;Gelb\r\n");
    controllers->setAssignment(BuzzerAssignmentFile::load(file));
    EXPECT_EQ(buzz({{handsets, 0}, {pads[2], 0}, {pads[0], 0}, {pads[1], 0}}),
              (std::vector<int>{3, 2, 0, 1}));
}

} // namespace
