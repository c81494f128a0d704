#pragma once

#include <QString>

class Game;

// Draws the caption of the current picture over the composed scene (the caption pass).
class CaptionPainter {
public:
    explicit CaptionPainter(Game& game) : m_game(game) {}

    // Reads the picture's caption file anew and draws its lines onto the scene, each at
    // 25 pixels from the visible left edge and 1.5 times its size per line number below
    // the visible top. Sets the scene's fill colour to the default caption background,
    // then to the box colour of each line drawn; a missing or unreadable caption file
    // draws nothing and says nothing.
    void DrawCaption(const QString& picturePath);

    // The caption file path computed last.
    const QString& CaptionFilePath() const { return m_captionFilePath; }

private:
    Game& m_game;
    QString m_captionFilePath;
};
