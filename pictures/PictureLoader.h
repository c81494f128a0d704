#pragma once

#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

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
    // Builds the display-size copy of source into PictureBitmap and sizes Image1. Returns
    // false, with PictureBitmap, its size and Image1 untouched, when the display size is
    // empty or beyond the picture memory limit, or when memory runs out.
    bool ScalePicture(const QImage& source, double factor);
    void CenterPicture();

    // Reads a Windows bitmap as Format_RGB32; false, quietly, for anything that is not a
    // readable BMP within the picture memory limit.
    static bool ReadBitmap(QIODevice& device, QImage& target);

private:
    // Decode the file into the working bitmap. The JPEG reader shows the not-a-JPEG
    // message when the file has no readable JPEG header; the BMP reader fails quietly.
    bool LoadJpegPicture(const QString& path, QImage& target);
    static bool LoadBitmapPicture(const QString& path, QImage& target);
    // The display size of a source at a factor, each side rounded half to even; nothing
    // when it is empty or beyond the picture memory limit.
    static std::optional<QSize> DisplaySize(QSize source, double factor);
    // ScalePicture of the working bitmap, taking it over whole at its own size.
    bool ScaleWorkingBitmap(double factor);
    void SetPictureSize(QSize size);

    Game& m_game;
    // The load sequence's working bitmap, the file at its own size. It is kept between
    // loads so that pictures of one size (one camera, one folder) reuse its pages.
    QImage m_workingBitmap;
};
