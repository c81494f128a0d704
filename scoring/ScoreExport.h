#pragma once

#include <QString>

class Game;

// Saves the game's record as a spreadsheet file chosen in a save dialog, all or nothing.
class ScoreExport {
public:
    static const QString Filter;

    explicit ScoreExport(Game& game) : m_game(game) {}

    // The save dialog in the picture folder with today's proposed name, then the file; a
    // failure is reported in a message and leaves any earlier file as it was.
    void ExportScores();
    // The last group with a column: the last visible one, or a later one the record names.
    int LastGroupColumn() const;

private:
    Game& m_game;
};
