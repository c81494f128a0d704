#pragma once

#include "scoring/Groups.h"

#include <QString>

#include <array>
#include <optional>

// A game controller or joystick as it is found again after unplugging and plugging it: SDL's
// GUID for it (bus, maker, model and version), its name, and which of several identical
// devices (the same GUID and name) it is, counted from 0 in the order they were connected.
struct BuzzerDevice {
    QString guid;
    QString name;
    int copy = 0;
    bool operator==(const BuzzerDevice&) const = default;
};

// One button of one device: the controller's button for a known game controller, the
// joystick's for any other device.
struct BuzzerButton {
    BuzzerDevice device;
    int button = 0;
    bool operator==(const BuzzerButton&) const = default;
};

// Which button buzzes for which group, as the quiz master assigned them. The assignment
// counts the groups from 0 (0..9 for A..J), as the order of its file and of the asking does;
// SdlControllers::buzzed hands on the same index.
class BuzzerAssignment {
public:
    static constexpr int NoGroup = -1;

    // Group 0..9 gets this button; a group that had the same button before loses it.
    void assign(int group, const BuzzerButton& button);
    const std::optional<BuzzerButton>& button(int group) const { return m_groups.at(group); }
    bool empty() const;
    // True when a button of this device is assigned to some group.
    bool names(const BuzzerDevice& device) const;

    // The group a press buzzes for, or NoGroup:
    // - the group of that very button;
    // - else, on a device assigned to one group only (a pad per group), that group, so any
    //   of its buttons buzzes;
    // - else, on a device assigned to several groups (a set of handsets on one receiver),
    //   none: only its assigned buttons tell the groups apart;
    // - else, for a device without any assignment, the groups that no assignment names are
    //   handed out in connection order: place 0 gets the first of them, and so on.
    int groupOf(const BuzzerButton& press, int place) const;

    bool operator==(const BuzzerAssignment&) const = default;

private:
    std::array<std::optional<BuzzerButton>, Groups::Count> m_groups;
};
