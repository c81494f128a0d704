#pragma once

#include "captions/CaptionFileCache.h"

#include <QRect>
#include <QString>

class Scene;
struct GameSettings;
struct PictureStore;

// Draws the caption of the current picture over the composed scene (the caption pass).
class CaptionPainter {
public:
    CaptionPainter(Scene& scene, const GameSettings& settings, const PictureStore& picture)
        : m_scene(scene), m_settings(settings), m_picture(picture)
    {
    }

    // Reads the picture's caption file (again only when it changed) and draws its lines onto the
    // scene, each at 25 pixels from the visible left edge and 1.5 times its size per line number
    // below the visible top. Sets the scene's fill colour to the default caption background, then
    // to the box colour of each line drawn; a missing or unreadable caption file draws nothing and
    // says nothing.
    // fields is what the window shows over the picture at its left edge, in the window's
    // client coordinates: when a line would start under it, all lines move down together
    // so that the first begins below it.
    void DrawCaption(const QString& picturePath, const QRect& fields = QRect());

    // The caption file path computed last.
    const QString& CaptionFilePath() const { return m_captionFilePath; }

private:
    Scene& m_scene;
    const GameSettings& m_settings;
    const PictureStore& m_picture;
    QString m_captionFilePath;
    CaptionFileCache m_cache;
};

// The top of caption line i (from 0) in a font of the given size: 1.5 times the size per
// line, halves to the even neighbour, held within a quarter of the integer range.
int CaptionLineTop(int fontSize, int i);
