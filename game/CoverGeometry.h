#pragma once

#include <QPoint>
#include <QPolygon>
#include <QRect>

// Where the cover pieces lie on a picture of W x H pixels: sector k (1..16) is the triangle
// centre, P1, P2; the oval (piece 0) is inscribed in OvalBounds. The scene's masks and the
// quiz master's map of the pieces both draw from it.
namespace CoverGeometry {

inline QPolygon Triangle(int k, int W, int H)
{
    const int W2 = W / 2, W4 = W / 4, W34 = (3 * W) / 4;
    const int H2 = H / 2, H4 = H / 4, H34 = (3 * H) / 4;
    // The sixteen border points in clockwise order from the middle of the top edge;
    // sector k runs from point k - 1 to point k.
    const QPoint border[17] = {
        {W2, 0}, {W34, 0}, {W, 0},   {W, H4}, {W, H2}, {W, H34}, {W, H},  {W34, H}, {W2, H},
        {W4, H}, {0, H},   {0, H34}, {0, H2}, {0, H4}, {0, 0},   {W4, 0}, {W2, 0},
    };
    QPolygon triangle;
    triangle << QPoint(W2, H2) << border[k - 1] << border[k];
    return triangle;
}

inline QRect OvalBounds(int W, int H)
{
    const int W2 = W / 2, W8 = W / 8, H2 = H / 2, H8 = H / 8;
    return QRect(QPoint(W2 - W8, H2 - H8), QPoint(W2 + W8, H2 + H8));
}

} // namespace CoverGeometry
