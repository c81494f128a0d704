#pragma once

#include <QImage>
#include <QSize>

#include <vector>

// Where each shown pixel comes from in the stored picture. The shown picture is the
// upright picture sampled by nearest neighbour; an EXIF orientation (1 to 8) mirrors one or
// both axes of the upright picture and may swap them (transposed: a shown column then comes
// from a stored row). acrossX[x] is the stored position that shown column x samples along
// its axis, acrossY[y] that of shown row y.
struct Placement {
    bool transposed = false;
    std::vector<int> acrossX, acrossY;
};

Placement placementFor(int orientation, QSize upright, QSize shown);

// Fills target, a Format_RGB32 picture of the shown size, from a picture decoded in full
// at its stored size and orientation, by the placement above. Transparent areas show over
// black, the picture area's background. The stored picture may be in any format; RGB32,
// ARGB32, its premultiplied form, RGB888 and RGBA8888 are read as they are.
void sampleUpright(const QImage& stored, int orientation, QImage& target);

// Sets every pixel of a picture of premultiplied colours opaque: the colour is then that of
// the picture over black.
void flattenOverBlack(QImage& picture);
