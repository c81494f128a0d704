#pragma once

class Random;
class Scoreboard;
class TileCheckBoxes;
struct GameSettings;
struct RevealState;
struct TipState;

// The rules that change how much of the current picture is hidden: the reset for a new
// picture, the uncover step and the full view. They change the reveal state only; the game
// composes the scene after them.
class Reveal {
public:
    Reveal(RevealState& state, TipState& tips, Scoreboard& scoreboard, const GameSettings& settings,
           const TileCheckBoxes& tiles, Random& random)
        : m_state(state), m_tips(tips), m_scoreboard(scoreboard), m_settings(settings),
          m_tiles(tiles), m_random(random)
    {
    }

    // Covers the picture afresh with one random sector open.
    void ResetReveal();

    // What an uncover step did.
    enum class Step {
        SwappedTips,    // the start tip showed: the menu bar emptied and the tips swapped
        OpenedPiece,    // one more piece opened for one point on offer
        NothingCovered, // nothing was left to open (the point is charged all the same)
    };
    // Opens one more piece (random or circle order) at the cost of one point on offer.
    // While the start tip shows, the first call only empties the menu bar and swaps the tips.
    Step uncoverStep();
    // Opens every piece; costs nothing.
    void fullView();

private:
    void uncoverInCircle();
    void uncoverAtRandom();

    RevealState& m_state;
    TipState& m_tips;
    Scoreboard& m_scoreboard;
    const GameSettings& m_settings;
    const TileCheckBoxes& m_tiles;
    Random& m_random;
};
