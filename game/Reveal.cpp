#include "game/Reveal.h"

#include "game/Game.h"

void Reveal::ResetReveal()
{
    RevealState& state = m_game.revealState;
    state.setAll(1);
    state.LastUncovered = m_game.random.between(CoverTile::FirstSector, CoverTile::LastSector);
    state.Covered[state.LastUncovered] = 0;
    m_game.scene.ComposeScene(true);
}

void Reveal::uncoverStep()
{
    TipState& tips = m_game.tips;
    if (tips.StartTipVisible) {
        tips.MenuBarVisible = false;
        tips.StartTipVisible = false;
        if (m_game.settings.ShowTips)
            tips.MenuHintVisible = true;
        m_game.notifyChanged();
        return;
    }
    tips.MenuHintVisible = false;
    m_game.revealState.FullView = false;
    m_game.scoreboard.RemainingPoints -= 1;
    if (!m_game.revealState.anyCovered()) {
        m_game.notifyChanged();
        m_game.moveToNextPicture();
        return;
    }
    if (m_game.settings.revealsAtRandom())
        uncoverAtRandom();
    else
        uncoverInCircle();
    m_game.scene.ComposeScene(true);
    m_game.scoreboard.RefreshGroupFields();
    const bool show = m_game.settings.showsPoints();
    m_game.scoreboard.PointsVisible = m_game.scoreboard.RoundVisible = show;
    m_game.notifyChanged();
}

void Reveal::uncoverInCircle()
{
    RevealState& state = m_game.revealState;
    // The boxes show exactly the open pieces after every synchronised composition, so
    // this counts the open sectors (the user may also have ticked some by hand).
    const int openSectors = m_game.tiles.tickedCount(CoverTile::FirstSector, CoverTile::LastSector);
    if (openSectors < 16)
        state.LastUncovered += 1;
    else
        state.LastUncovered = CoverTile::Oval;
    if (state.LastUncovered > CoverTile::LastSector)
        state.LastUncovered = CoverTile::FirstSector;
    state.Covered[state.LastUncovered] = 0;
}

void Reveal::uncoverAtRandom()
{
    RevealState& state = m_game.revealState;
    // At most 300 draws are tested; the 301st is drawn but not tested. When none of them
    // found a covered sector, only the oval can be left, and everything opens.
    constexpr int TestedDraws = 300;
    int draws = 0;
    int k = 0;
    for (;;) {
        ++draws;
        k = m_game.random.between(CoverTile::FirstSector, CoverTile::LastSector);
        if (draws > TestedDraws)
            break;
        if (state.Covered[k] == 1)
            break;
    }
    state.LastUncovered = k;
    state.Covered[k] = 0;
    if (draws > TestedDraws)
        state.setAll(0);
}

void Reveal::fullView()
{
    m_game.revealState.setAll(0);
    m_game.scene.ComposeScene(true);
    m_game.scoreboard.RefreshGroupFields();
    m_game.notifyChanged();
}
