#pragma once

#include <QRect>

class Scoreboard;

// The column of fields at the main window's left edge, in its client area: the round field,
// the points field under it and one score field per group under that, all of one size.
namespace FieldColumn {

inline constexpr int Top = 24; // under the top strip that never shows
inline constexpr int Width = 121;
inline constexpr int Height = 25;

// Slot 0 is the round field, slot 1 the points field, slot 1 + i the score field of group i.
inline QRect Slot(int slot)
{
    return {0, Top + Height * slot, Width, Height};
}

// The smallest rectangle holding every field of the column that shows, or that will show as
// soon as its group wins points (a group with a button); empty when none does.
QRect ShownArea(const Scoreboard& scoreboard);

} // namespace FieldColumn
