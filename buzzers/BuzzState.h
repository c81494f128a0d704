#pragma once

#include "scoring/Groups.h"

#include <array>
#include <chrono>
#include <vector>

// The buzzes of the picture on screen: who buzzed, when and at how many points, which groups
// a wrong answer locked out, and whether a right answer has closed the picture's buzzing.
// Cleared by every new picture.
struct BuzzState {
    using Clock = std::chrono::steady_clock;

    struct Buzz {
        int group = 0; // 1..10
        // The input event's own time, not the moment the game handled it.
        Clock::time_point when;
        // The points on offer at the buzz.
        int points = 0;
        bool operator==(const Buzz&) const = default;
    };

    // Every buzz of this picture, earliest first; buzzes of the same moment keep the order
    // they arrived in.
    std::vector<Buzz> order;
    // Index 1..10; index 0 unused.
    std::array<bool, Groups::Count + 1> lockedOut{};
    // A right answer was awarded: nobody buzzes for this picture any more.
    bool decided = false;

    bool operator==(const BuzzState&) const = default;
};
