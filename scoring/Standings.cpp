/*
 * Picks the groups to show and ranks them by score. Order starts from VisibleGroups, whose letter
 * order decides how tied groups are listed.
 */
#include "scoring/Standings.h"

#include "scoring/Scoreboard.h"
#include "settings/GameSettings.h"

#include <algorithm>

std::vector<int> Standings::VisibleGroups(const Scoreboard& scoreboard,
                                          const GameSettings& settings)
{
    std::vector<int> groups;
    for (int group = 1; group <= Scoreboard::MaxGroups; ++group) {
        if (group <= settings.GroupCount || scoreboard.ScoreVisible[group])
            groups.push_back(group);
    }
    return groups;
}

std::vector<Standings::Entry> Standings::Order(const Scoreboard& scoreboard,
                                               const GameSettings& settings)
{
    std::vector<Entry> entries;
    for (int group : VisibleGroups(scoreboard, settings))
        entries.push_back({group, scoreboard.Scores[group], 0});
    // The sort must be stable: it keeps groups with equal scores in the letter order in which they
    // were added.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.score > b.score; });
    // A tied entry copies the place before it, and any other takes its position in the list.
    // Scores of 20, 20 and 15 get places 1, 1 and 3.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const bool tied = i > 0 && entries[i].score == entries[i - 1].score;
        entries[i].place = tied ? entries[i - 1].place : static_cast<int>(i) + 1;
    }
    return entries;
}

void Standings::PrintTo(const Entry& entry, std::ostream* out)
{
    *out << "{group " << entry.group << ", score " << entry.score << ", place " << entry.place
         << "}";
}
