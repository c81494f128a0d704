#pragma once

#include "ScratchFolder.h"
#include "game/Game.h"

#include <QColor>
#include <QImage>
#include <QString>

// Loads a plain picture of one colour through the game's own load, as the next-picture step
// does: a new round, the buzzes cleared, the path remembered and recorded, the file decoded
// and fitted, a fresh cover. The picture is a BMP file of that size in the folder; returns
// its path.
inline QString loadPlainPicture(Game& game, const ScratchFolder& folder, int width, int height,
                                QColor colour = QColor(200, 150, 100),
                                const QString& name = QStringLiteral("Bild.bmp"))
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = folder.pathOf(name);
    EXPECT_TRUE(picture.save(path, "BMP")) << path.toStdString();
    game.BildLadenNachGbmp(path);
    return path;
}
