#pragma once

#include "game/CoverTile.h"

#include <array>
#include <functional>

// The state of the cut-out window's 17 check boxes, one per cover piece, ticked when the
// piece is open. Like a real check box, every change of a box runs its change handler at
// once, whoever made the change; setting a box to the state it already has runs nothing.
// The cut-out window shows these values and forwards the user's clicks to the game.
class TileCheckBoxes {
public:
    using ChangeHandler = std::function<void(int index)>;

    void setChangeHandler(ChangeHandler handler) { m_onChange = std::move(handler); }

    bool isTicked(int index) const { return m_ticked.at(index); }
    void setTicked(int index, bool ticked)
    {
        if (m_ticked.at(index) == ticked)
            return;
        m_ticked[index] = ticked;
        if (m_onChange)
            m_onChange(index);
    }
    using Ticks = std::array<bool, CoverTile::Count>;
    const Ticks& ticks() const { return m_ticked; }
    // The boxes as they were, without running the change handler: a resumed game, or a
    // composition run again, sets them back.
    void restore(const Ticks& ticks) { m_ticked = ticks; }
    // The boxes are equal by their ticks; the handler belongs to whoever watches them.
    bool operator==(const TileCheckBoxes& other) const { return m_ticked == other.m_ticked; }

    int tickedCount(int first, int last) const
    {
        int count = 0;
        for (int k = first; k <= last; ++k)
            count += m_ticked[k] ? 1 : 0;
        return count;
    }

private:
    Ticks m_ticked{};
    ChangeHandler m_onChange;
};
