#pragma once

#include "game/CoverTile.h"

#include <algorithm>
#include <array>
#include <cstdint>

// How much of the current picture is still hidden.
struct RevealState {
    // 1 = that cover piece still hides its part of the picture. All 0 at start: no picture yet.
    std::array<std::uint8_t, CoverTile::Count> Covered{};
    // The piece opened last; the circle order continues from it.
    int LastUncovered = 0;
    // Set once a composition has run the caption pass; points can be awarded only then.
    bool FullView = false;

    bool anyCovered() const
    {
        return std::any_of(Covered.begin(), Covered.end(), [](std::uint8_t c) { return c == 1; });
    }
    void setAll(std::uint8_t value) { Covered.fill(value); }
    bool operator==(const RevealState&) const = default;
};
