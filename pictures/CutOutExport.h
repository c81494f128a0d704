#pragma once

#include <QString>

class Platform;
class Scene;
class TileCheckBoxes;
struct GameSettings;

// Saves the scene as it shows at this moment as a JPEG file under a name the user confirms
// in a save dialog, proposed in the cut-out folder inside the picture's folder.
class CutOutExport {
public:
    static constexpr int Quality = 89;
    // Asked before a file of the name to be written (any letter case) is replaced; %1 is
    // the path that will be written.
    static const QString OverwriteQuestion;

    CutOutExport(Platform& platform, const TileCheckBoxes& tiles, const GameSettings& settings,
                 const Scene& scene)
        : m_platform(platform), m_tiles(tiles), m_settings(settings), m_scene(scene)
    {
    }

    void SaveCutOut();

private:
    Platform& m_platform;
    const TileCheckBoxes& m_tiles;
    const GameSettings& m_settings;
    const Scene& m_scene;
};
