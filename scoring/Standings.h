#pragma once

#include <ostream>
#include <vector>

class Scoreboard;
struct GameSettings;

// Who leads: the groups the room can see, ordered by score.
namespace Standings {

struct Entry {
    int group = 0; // 1..10
    int score = 0;
    int place = 0; // 1 for the leaders; equal scores share a place, the next place skips

    bool operator==(const Entry&) const = default;
};

// For readable test failures.
void PrintTo(const Entry& entry, std::ostream* out);

// The groups in play (up to the group count) and any other whose score field shows, A first.
std::vector<int> VisibleGroups(const Scoreboard& scoreboard, const GameSettings& settings);
// The visible groups by score, highest first; equal scores in letter order.
std::vector<Entry> Order(const Scoreboard& scoreboard, const GameSettings& settings);

} // namespace Standings
