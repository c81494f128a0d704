/*
 * Unites the slots of the flagged fields into one rectangle, gaps included: the round field and
 * group 2 alone give y 24, height 100, covering slots 0 to 3.
 */
#include "scoring/FieldColumn.h"

#include "scoring/Scoreboard.h"

namespace FieldColumn {

QRect ShownArea(const Scoreboard& scoreboard)
{
    QRect area;
    if (scoreboard.RoundVisible)
        area |= Slot(0);
    if (scoreboard.PointsVisible)
        area |= Slot(1);
    for (int group = 1; group <= Scoreboard::MaxGroups; ++group) {
        if (scoreboard.ScoreVisible[group] || scoreboard.ButtonVisible[group])
            area |= Slot(1 + group);
    }
    return area;
}

} // namespace FieldColumn
