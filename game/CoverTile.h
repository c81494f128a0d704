#pragma once

// The cover pieces: index 0 is the oval over the centre, 1 to 16 the triangular sectors
// clockwise from the middle of the top edge.
namespace CoverTile {
constexpr int Oval = 0;
constexpr int FirstSector = 1;
constexpr int LastSector = 16;
constexpr int Count = 17;
} // namespace CoverTile
