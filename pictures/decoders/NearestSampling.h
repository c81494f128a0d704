#pragma once

#include <QtGlobal>

// Nearest-neighbour sampling along one axis: target position t of count targets takes the
// source position under its centre, so rows and columns are dropped or repeated and no
// colour is mixed. Every way of scaling a picture uses this one rule, so that a JPEG scaled
// while it is decoded shows the very pixels of a picture decoded first and scaled after.
inline qint64 nearestSource(qint64 t, qint64 targetCount, qint64 sourceCount)
{
    return (2 * t + 1) * sourceCount / (2 * targetCount);
}
