#include "game/Reveal.h"

#include "game/RevealState.h"
#include "game/TipState.h"
#include "pictures/TileCheckBoxes.h"
#include "platform/Random.h"
#include "scoring/Scoreboard.h"
#include "settings/GameSettings.h"

void Reveal::ResetReveal()
{
    m_state.setAll(1);
    m_state.LastUncovered = m_random.between(CoverTile::FirstSector, CoverTile::LastSector);
    m_state.Covered[m_state.LastUncovered] = 0;
}

Reveal::Step Reveal::uncoverStep()
{
    if (m_tips.StartTipVisible) {
        m_tips.MenuBarVisible = false;
        m_tips.StartTipVisible = false;
        if (m_settings.ShowTips)
            m_tips.MenuHintVisible = true;
        return Step::SwappedTips;
    }
    m_tips.MenuHintVisible = false;
    m_state.FullView = false;
    m_scoreboard.RemainingPoints -= 1;
    if (!m_state.anyCovered())
        return Step::NothingCovered;
    if (m_settings.revealsAtRandom())
        uncoverAtRandom();
    else
        uncoverInCircle();
    return Step::OpenedPiece;
}

void Reveal::uncoverInCircle()
{
    // The boxes show exactly the open pieces after every synchronised composition, so
    // this counts the open sectors (the user may also have ticked some by hand).
    const int openSectors = m_tiles.tickedCount(CoverTile::FirstSector, CoverTile::LastSector);
    if (openSectors < 16)
        m_state.LastUncovered += 1;
    else
        m_state.LastUncovered = CoverTile::Oval;
    if (m_state.LastUncovered > CoverTile::LastSector)
        m_state.LastUncovered = CoverTile::FirstSector;
    m_state.Covered[m_state.LastUncovered] = 0;
}

void Reveal::uncoverAtRandom()
{
    // At most 300 draws are tested; the 301st is drawn but not tested. When none of them
    // found a covered sector, only the oval can be left, and everything opens.
    constexpr int TestedDraws = 300;
    int draws = 0;
    int k = 0;
    for (;;) {
        ++draws;
        k = m_random.between(CoverTile::FirstSector, CoverTile::LastSector);
        if (draws > TestedDraws)
            break;
        if (m_state.Covered[k] == 1)
            break;
    }
    m_state.LastUncovered = k;
    m_state.Covered[k] = 0;
    if (draws > TestedDraws)
        m_state.setAll(0);
}

void Reveal::fullView()
{
    m_state.setAll(0);
}
