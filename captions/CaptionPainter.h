#pragma once

#include <QString>

class Game;

// Draws the caption of the current picture over the composed scene (the caption pass).
class CaptionPainter {
public:
    explicit CaptionPainter(Game& game) : m_game(game) {}

    void DrawCaption(const QString& picturePath);

private:
    Game& m_game;
};
