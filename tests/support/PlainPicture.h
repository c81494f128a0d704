#pragma once

#include "GameTestAccess.h"

// Puts a plain picture of one colour into the game as if it had been loaded, shown at the
// top left of the window.
inline void givePlainPicture(Game& game, int width, int height,
                             QColor colour = QColor(200, 150, 100))
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    parts(game).picture.PictureBitmap = picture;
    parts(game).picture.PictureWidth = width;
    parts(game).picture.PictureHeight = height;
    parts(game).picture.Image1 = QRect(0, 24, width, height);
}
