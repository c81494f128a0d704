#pragma once

#include <QImage>
#include <QSize>
#include <QString>

class Game;
struct MainWindowMetrics;

// Loads one picture file as the new current picture: advances the round, remembers the
// path, decodes JPEG or BMP, fits it to the window (or keeps its size), centres the picture
// area on the screen and covers the picture afresh.
class PictureLoader {
public:
    explicit PictureLoader(Game& game) : m_game(game) {}

    void BildLadenNachGbmp(const QString& path);

    // The factor that fits a picture of the given size into the main window.
    static double FitFactor(QSize source, const MainWindowMetrics& window);
    // Builds the display-size copy of source into PictureBitmap and sizes Image1.
    void ScalePicture(const QImage& source, double factor);
    void CenterPicture();

private:
    Game& m_game;
};
