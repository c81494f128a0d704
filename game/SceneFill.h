#pragma once

#include <QColor>

// What one composition of the scene leaves to the next: the fill colour the covers take
// (a square's random colour, the caption pass's background, black at creation and at a new
// game), and whether a new game painted the whole scene black. Part of the game's state,
// which the journal keeps; the scene works on it.
struct SceneFill {
    QColor fill = Qt::black;
    bool black = false;
    bool operator==(const SceneFill&) const = default;
};
