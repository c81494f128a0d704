#pragma once

class Game;

// The rules that change how much of the current picture is hidden: the reset for a new
// picture, the uncover step and the full view. Every change composes the scene anew.
class Reveal {
public:
    explicit Reveal(Game& game) : m_game(game) {}

    // Covers the picture afresh with one random sector open.
    void ResetReveal();
    // Opens one more piece (random or circle order) at the cost of one point on offer, or
    // moves on to the next picture when nothing is left covered. While the start tip shows,
    // the first call only empties the menu bar and swaps the tips.
    void uncoverStep();
    // Opens every piece; costs nothing.
    void fullView();

private:
    void uncoverInCircle();
    void uncoverAtRandom();

    Game& m_game;
};
