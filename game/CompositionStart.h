#pragma once

#include "pictures/TileCheckBoxes.h"
#include "platform/Random.h"

#include <QColor>

// Where the last composition of the scene began: the generator's position, the cut-out
// boxes and the fill colour (the covers take the colour of the last square before) then,
// and whether it set the boxes. Composed again from there over the same state, the scene
// shows the same squares.
struct CompositionStart {
    Random::Position random;
    bool sync = false;
    TileCheckBoxes::Ticks ticks{};
    QColor fill = Qt::black;
    bool operator==(const CompositionStart&) const = default;
};
