#pragma once

#include "pictures/PictureFit.h"
#include "pictures/PictureFormat.h"
#include "pictures/PictureLimits.h"
#include "pictures/decoders/PictureDecoding.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

class Platform;
struct GameSettings;
struct MainWindowMetrics;
struct PictureStore;

// Makes one picture file the current picture: decodes it by its format, fits it to the main
// window's picture area (or keeps its size) for the screen that holds the window, and
// centres it in that area.
class PictureLoader {
public:
    PictureLoader(PictureStore& picture, const GameSettings& settings,
                  const MainWindowMetrics& window, Platform& platform)
        : m_picture(picture), m_settings(settings), m_window(window), m_platform(platform)
    {
    }

    enum class Loading { NotAPictureName, Tried };
    // Given the fit this load makes its picture for, the file's picture already made for it
    // (see DecodeQuietly), or a null picture.
    using Prepared = std::function<QImage(const PictureFit& fit)>;
    // The picture area takes its place for a new picture, then the file is decoded and
    // shown. A path whose name is of no picture type is not tried. A file that cannot be
    // shown leaves the previous picture (a JPEG without a readable header says so in a
    // message, as does a file of the other formats beside BMP that cannot be read or is too
    // large); so does running out of memory. A picture prepared for this load's fit is shown
    // instead of decoding the file again.
    Loading LoadPicture(const QString& path, const Prepared& prepared = {});
    // The fit a load would make its picture for now.
    PictureFit CurrentFit() const;
    // The picture a load of path under fit would show, made without a message and without
    // touching any state, so on any thread; null when the load would fail, and for names of
    // no picture type. A JPEG of buffer's size is decoded into buffer's memory.
    static QImage DecodeQuietly(const QString& path, const PictureFit& fit, QImage buffer = {});
    // Hands the buffer kept from the previous picture to whoever makes the next one.
    QImage TakeSpare() { return std::exchange(m_spare, QImage()); }

    // The factor that fits a picture of the given size into the main window's picture area.
    static double FitFactor(QSize source, const MainWindowMetrics& window);
    // Builds the display-size copy of source into PictureBitmap and sizes Image1. Returns
    // false, with PictureBitmap, its size and Image1 untouched, when the display size is
    // empty or beyond the picture memory limit, or when memory runs out.
    bool ScalePicture(const QImage& source, double factor);
    void CenterPicture();
    // Fits the shown picture anew to the main window and the screen it is on now: from its
    // file again, so that a larger fit stays sharp, or, when the file no longer reads, from
    // the picture as shown. Nothing else of the game changes; the scene is not composed.
    void RefitPicture();

private:
    enum class Report { Problems, Nothing };
    // Decodes the file by its format and shows it; false when it cannot be shown.
    bool LoadFile(const QString& path, PictureFormat format, Report report);
    // Decodes the JPEG file straight into a picture of its display size and shows it. Shows
    // the not-a-JPEG message when the file has no readable JPEG header, if asked to.
    bool LoadJpegPicture(const QString& path, Report report);
    // Decodes a file of the other formats straight into a picture of its display size and
    // shows it. A file that cannot be read or is beyond the picture budget is named, with
    // its format, in a message, if asked to.
    bool LoadOtherPicture(const QString& path, PictureFormat format, Report report);
    // Reads the BMP file into the working bitmap at its own size and scales it; quiet.
    bool LoadBitmapPicture(const QString& path);
    // The same, into a picture of its own for fit, within a bound that leaves room for the
    // largest spare buffer a load may hold.
    static QImage DecodeBitmap(const QString& path, const PictureFit& fit);
    // The display size of a picture of the given (upright) size under a fit.
    static std::optional<QSize> ShownSize(QSize source, const PictureFit& fit);
    // The factor from a picture of that size, made for sourceRatio device pixels per
    // window pixel, to the screen's device pixels: fitted to the window, or its own size.
    static double ChosenFactor(QSize source, const PictureFit& fit, double sourceRatio = 1.0);
    // Decodes a file of the other formats into picture for fit; what went wrong otherwise.
    static PictureDecoding::Result DecodeOther(const QString& path, PictureFormat format,
                                               const PictureFit& fit, QImage& picture);
    // The display size of a source at a factor, each side rounded half to even; nothing
    // when it is empty or beyond the shown-picture memory limit.
    static std::optional<QSize> DisplaySize(QSize source, double factor);
    // Makes picture the current one; its buffer takes the previous picture's place.
    void ShowPicture(QImage& picture);
    // What a load may hold beside the current picture, its scene and the spare buffer.
    qint64 LoadBytes() const;
    // A buffer of the given size for a new picture: the spare one when it fits.
    QImage TakeBuffer(QSize size);
    void KeepSpare(QImage buffer);
    void SetPictureSize(QSize size);

    PictureStore& m_picture;
    const GameSettings& m_settings;
    const MainWindowMetrics& m_window;
    Platform& m_platform;
    // The buffer of the picture shown before the current one, refilled by the next load of
    // that size (one camera, one screen), which spares the page faults of a fresh buffer.
    // Only moderate sizes are kept; the working bitmap of a load is never kept.
    QImage m_spare;
    // The file of the picture now shown; empty until a load succeeds.
    QString m_shownPath;
};
