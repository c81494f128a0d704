#include "pictures/PictureLoader.h"

#include "pictures/PictureFile.h"
#include "pictures/PictureFormat.h"
#include "pictures/PictureLimits.h"
#include "pictures/PictureStore.h"
#include "pictures/decoders/BitmapReader.h"
#include "pictures/decoders/HeifDecoder.h"
#include "pictures/decoders/ImageReaderDecoder.h"
#include "pictures/decoders/JpegDecoder.h"
#include "pictures/decoders/NearestSampling.h"
#include "pictures/decoders/PngDecoder.h"
#include "pictures/decoders/WebPDecoder.h"
#include "settings/GameSettings.h"

#include <QFile>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace {

QString NotAJpegMessage(const QString& path)
{
    return QStringLiteral("Achtung! \"") + path + QStringLiteral("\" ist keine JPG-Datei\"!\r") +
           QStringLiteral("Versuchen Sie, das Bild mit einem Bildbetrachtungsprogramm zu laden\r") +
           QStringLiteral("(z.B. mit dem kostenlosen Programm GIMP [https://www.gimp.org])\r") +
           QStringLiteral("und speichern Sie es dann als JPG-Datei ab!");
}

QString UnreadableMessage(const QString& path, const QString& format)
{
    return QStringLiteral("Achtung! \"") + path + QStringLiteral("\" ist keine lesbare ") + format +
           QStringLiteral("-Datei!\rDie Datei ist beschädigt, unvollständig oder in einem "
                          "anderen Format gespeichert, als ihr Name sagt.");
}

QString TooLargeMessage(const QString& path, const QString& format)
{
    return QStringLiteral("Achtung! \"") + path + QStringLiteral("\" ist zu groß!\rDie ") + format +
           QStringLiteral("-Datei enthält mehr Bildpunkte, als das Spiel laden kann.");
}

// Rounds to the nearest integer, a half to the even neighbour, whatever rounding mode the
// floating-point unit happens to be in.
double RoundHalfToEven(double value)
{
    const double lower = std::floor(value);
    const double rest = value - lower;
    if (rest > 0.5)
        return lower + 1;
    if (rest < 0.5)
        return lower;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1;
}

// Nearest-neighbour stretch of the whole source onto the whole target. Both pictures are
// Format_RGB32.
void StretchNearest(const QImage& source, QImage& target)
{
    const qint64 sourceWidth = source.width(), sourceHeight = source.height();
    const qint64 width = target.width(), height = target.height();
    std::vector<int> columns(static_cast<size_t>(width));
    for (qint64 x = 0; x < width; ++x)
        columns[x] = static_cast<int>(nearestSource(x, width, sourceWidth));

    uchar* const bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    qint64 previousRow = -1;
    for (qint64 y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(bits + stride * y);
        const qint64 sourceRow = nearestSource(y, height, sourceHeight);
        if (sourceRow == previousRow) {
            std::memcpy(out, bits + stride * (y - 1), rowBytes);
            continue;
        }
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(int(sourceRow)));
        if (width == sourceWidth) {
            std::memcpy(out, in, rowBytes);
        } else {
            for (qint64 x = 0; x < width; ++x)
                out[x] = in[columns[x]];
        }
        previousRow = sourceRow;
    }
}

// Buffers of the shown picture up to this size are kept for the next load.
constexpr qint64 MaxSpareBytes = qint64(128) << 20;

} // namespace

PictureLoader::Loading PictureLoader::LoadPicture(const QString& path, const Prepared& prepared)
{
    m_picture.Image1 = QRect(0, 24, m_window.OuterWidth - 10, m_window.ClientHeight - 24 - 10);
    m_picture.Screen = m_platform.windowScreen();
    m_picture.FittedArea = m_window.PictureArea();

    const PictureFormat format = PictureFormats::FromPath(path);
    if (format == PictureFormat::None)
        return Loading::NotAPictureName;

    try {
        if (QImage ready = prepared ? prepared(CurrentFit()) : QImage(); !ready.isNull()) {
            // The picture this load would have made, made before: only the hand-over is left.
            ShowPicture(ready);
            CenterPicture();
            m_shownPath = path;
        } else if (LoadFile(path, format, Report::Problems)) {
            CenterPicture();
            m_shownPath = path;
        }
    } catch (const std::bad_alloc&) {
        // Out of memory while loading: the previous picture stays, like any failed load.
        m_spare = QImage();
    }
    return Loading::Tried;
}

void PictureLoader::RefitPicture()
{
    PictureStore& store = m_picture;
    store.Screen = m_platform.windowScreen();
    store.FittedArea = m_window.PictureArea();
    if (store.PictureBitmap.isNull())
        return;
    try {
        bool shown = LoadFile(m_shownPath, PictureFormats::FromPath(m_shownPath), Report::Nothing);
        if (!shown) {
            const QImage asShown = store.PictureBitmap;
            shown = ScalePicture(
                asShown, ChosenFactor(asShown.size(), CurrentFit(), asShown.devicePixelRatio()));
        }
        if (shown)
            CenterPicture();
    } catch (const std::bad_alloc&) {
        // The picture stays as it was fitted before.
        m_spare = QImage();
    }
}

bool PictureLoader::LoadFile(const QString& path, PictureFormat format, Report report)
{
    switch (format) {
    case PictureFormat::Jpeg:
        return LoadJpegPicture(path, report);
    case PictureFormat::Bitmap:
        return LoadBitmapPicture(path);
    case PictureFormat::None:
        return false;
    default:
        return LoadOtherPicture(path, format, report);
    }
}

PictureDecoding::Result PictureLoader::DecodeOther(const QString& path, PictureFormat format,
                                                   const PictureFit& fit, QImage& picture)
{
    // The file is held in memory while it is decoded, within the load's bound.
    const qint64 loadBytes = fit.loadBytes;
    QByteArray contents;
    PictureFile file(path);
    PictureDecoding::Result result = PictureDecoding::Result::Unreadable;
    if (file.readAll(contents, loadBytes / 2)) {
        const qint64 decodeBytes = loadBytes - contents.size();
        const auto shownSize = [&fit](QSize upright) { return ShownSize(upright, fit); };
        switch (format) {
        case PictureFormat::WebP:
            result = WebPDecoder::decode(contents, picture, shownSize, decodeBytes);
            break;
        case PictureFormat::Heif:
        case PictureFormat::Avif:
            result = HeifDecoder::decode(contents, picture, shownSize, decodeBytes);
            break;
        case PictureFormat::Png:
            result = PngDecoder::decode(contents, picture, shownSize, decodeBytes);
            break;
        case PictureFormat::Tiff:
            result = ImageReaderDecoder::decode(contents, "tiff", picture, shownSize, decodeBytes);
            break;
        case PictureFormat::Gif:
            result = ImageReaderDecoder::decode(contents, "gif", picture, shownSize, decodeBytes);
            break;
        default:
            break;
        }
    } else if (file.isOpen() && file.size() > loadBytes / 2) {
        result = PictureDecoding::Result::TooLarge;
    }
    return result;
}

bool PictureLoader::LoadOtherPicture(const QString& path, PictureFormat format, Report report)
{
    QImage picture = std::move(m_spare);
    m_spare = QImage();
    PictureFit fit = CurrentFit();
    fit.loadBytes = LoadBytes();
    const PictureDecoding::Result result = DecodeOther(path, format, fit, picture);
    if (result != PictureDecoding::Result::Ok) {
        if (report == Report::Problems) {
            const QString name = PictureFormats::DisplayName(format, path);
            m_platform.showMessage(result == PictureDecoding::Result::TooLarge
                                       ? TooLargeMessage(path, name)
                                       : UnreadableMessage(path, name));
        }
        KeepSpare(std::move(picture));
        return false;
    }
    ShowPicture(picture);
    return true;
}

bool PictureLoader::LoadJpegPicture(const QString& path, Report report)
{
    QImage picture = std::move(m_spare);
    m_spare = QImage();
    const JpegDecoder::Result result = JpegDecoder::decode(
        path, picture, [fit = CurrentFit()](QSize upright) { return ShownSize(upright, fit); });
    if (result == JpegDecoder::Result::NotAJpeg && report == Report::Problems)
        m_platform.showMessage(NotAJpegMessage(path));
    if (result != JpegDecoder::Result::Ok) {
        KeepSpare(std::move(picture));
        return false;
    }
    ShowPicture(picture);
    return true;
}

bool PictureLoader::LoadBitmapPicture(const QString& path)
{
    PictureFile file(path);
    QFile device;
    if (!file.isOpen() ||
        !device.open(file.descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return false;
    // The working bitmap lives for this load only; it and the new picture share the load's
    // memory.
    const QSize stored = BitmapReader::StoredSize(device);
    const std::optional<QSize> size = ShownSize(stored, CurrentFit());
    if (!size)
        return false;
    const qint64 shownBytes = qint64(size->width()) * size->height() * 4;
    QImage workingBitmap;
    if (!BitmapReader::Read(device, workingBitmap, LoadBytes() - shownBytes))
        return false;
    if (*size == workingBitmap.size()) {
        // At its own size the stretch would be a plain copy: the working bitmap becomes the
        // picture instead.
        ShowPicture(workingBitmap);
        return true;
    }
    return ScalePicture(workingBitmap, ChosenFactor(workingBitmap.size(), CurrentFit()));
}

double PictureLoader::FitFactor(QSize source, const MainWindowMetrics& window)
{
    const double heightRatio = double(window.ClientHeight) / double(source.height());
    const double widthRatio = double(window.ClientWidth) / double(source.width());
    return std::min(heightRatio, widthRatio);
}

PictureFit PictureLoader::CurrentFit() const
{
    // The formats read whole get the load's bound with the spare buffer taken for the new
    // picture (LoadOtherPicture), so the spare does not count.
    return {m_settings.fitsPictureToScreen(), m_window.PictureArea(), m_picture.Screen,
            PictureLimits::MaxLoadBytes - 2 * m_picture.PictureBitmap.sizeInBytes()};
}

QImage PictureLoader::DecodeQuietly(const QString& path, const PictureFit& fit, QImage buffer)
{
    QImage picture = std::move(buffer);
    try {
        switch (const PictureFormat format = PictureFormats::FromPath(path)) {
        case PictureFormat::Jpeg:
            if (JpegDecoder::decode(path, picture, [&fit](QSize upright) {
                    return ShownSize(upright, fit);
                }) == JpegDecoder::Result::Ok)
                return picture;
            break;
        case PictureFormat::Bitmap:
            return DecodeBitmap(path, fit);
        case PictureFormat::None:
            break;
        default:
            if (DecodeOther(path, format, fit, picture) == PictureDecoding::Result::Ok)
                return picture;
            break;
        }
    } catch (const std::bad_alloc&) {
        // Nothing prepared; the load itself will meet the shortage.
    }
    return {};
}

QImage PictureLoader::DecodeBitmap(const QString& path, const PictureFit& fit)
{
    PictureFile file(path);
    QFile device;
    if (!file.isOpen() ||
        !device.open(file.descriptor(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return {};
    const std::optional<QSize> size = ShownSize(BitmapReader::StoredSize(device), fit);
    if (!size)
        return {};
    // The load's bound less the largest spare buffer it may hold: what reads within this
    // reads within the load's own bound, and what does not is left to the load.
    const qint64 shownBytes = qint64(size->width()) * size->height() * 4;
    QImage workingBitmap;
    if (!BitmapReader::Read(device, workingBitmap, fit.loadBytes - MaxSpareBytes - shownBytes))
        return {};
    if (*size == workingBitmap.size())
        return workingBitmap;
    // As ScalePicture makes it.
    const QImage input = workingBitmap.format() == QImage::Format_RGB32
                             ? workingBitmap
                             : workingBitmap.convertToFormat(QImage::Format_RGB32);
    QImage picture(*size, QImage::Format_RGB32);
    if (input.isNull() || picture.isNull())
        return {};
    StretchNearest(input, picture);
    return picture;
}

std::optional<QSize> PictureLoader::ShownSize(QSize source, const PictureFit& fit)
{
    if (source.isEmpty())
        return std::nullopt;
    return DisplaySize(source, ChosenFactor(source, fit));
}

double PictureLoader::ChosenFactor(QSize source, const PictureFit& fit, double sourceRatio)
{
    // The window is measured in window pixels and the picture made in the screen's device
    // pixels, so that it is drawn 1:1; at its original size it keeps its share of the screen.
    const double ratio = fit.screen.pixelRatio;
    MainWindowMetrics window;
    window.ClientWidth = fit.area.width();
    window.ClientHeight = fit.area.height();
    return fit.toWindow ? FitFactor(source, window) * ratio : ratio / sourceRatio;
}

std::optional<QSize> PictureLoader::DisplaySize(QSize source, double factor)
{
    const double width = RoundHalfToEven(source.width() * factor);
    const double height = RoundHalfToEven(source.height() * factor);
    // Written so that NaN fails too.
    if (!(width >= 1 && height >= 1 && width <= INT_MAX && height <= INT_MAX))
        return std::nullopt;
    if (!PictureLimits::fits(qint64(width), qint64(height), PictureLimits::MaxShownBytes))
        return std::nullopt;
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

bool PictureLoader::ScalePicture(const QImage& source, double factor)
{
    const std::optional<QSize> size = DisplaySize(source.size(), factor);
    if (!size)
        return false;
    // A shallow copy: should source be PictureBitmap itself, it stays intact below.
    const QImage input = source.format() == QImage::Format_RGB32
                             ? source
                             : source.convertToFormat(QImage::Format_RGB32);
    if (input.isNull())
        return false;
    PictureStore& store = m_picture;
    // PictureBitmap keeps its buffer when the size stays: the stretch cannot fail, and
    // refilling spares the page faults of a fresh allocation.
    if (store.PictureBitmap.size() == *size &&
        store.PictureBitmap.format() == QImage::Format_RGB32) {
        StretchNearest(input, store.PictureBitmap);
        SetPictureSize(*size);
        return true;
    }
    QImage picture = TakeBuffer(*size);
    if (picture.isNull())
        return false;
    StretchNearest(input, picture);
    ShowPicture(picture);
    return true;
}

qint64 PictureLoader::LoadBytes() const
{
    return PictureLimits::MaxLoadBytes - 2 * m_picture.PictureBitmap.sizeInBytes() -
           m_spare.sizeInBytes();
}

void PictureLoader::ShowPicture(QImage& picture)
{
    std::swap(m_picture.PictureBitmap, picture);
    SetPictureSize(m_picture.PictureBitmap.size());
    KeepSpare(std::move(picture));
}

QImage PictureLoader::TakeBuffer(QSize size)
{
    QImage buffer;
    if (m_spare.size() == size && m_spare.format() == QImage::Format_RGB32)
        std::swap(buffer, m_spare);
    else
        buffer = QImage(size, QImage::Format_RGB32);
    m_spare = QImage();
    return buffer;
}

void PictureLoader::KeepSpare(QImage buffer)
{
    if (buffer.format() == QImage::Format_RGB32 && buffer.sizeInBytes() <= MaxSpareBytes)
        m_spare = std::move(buffer);
    else
        m_spare = QImage();
}

void PictureLoader::SetPictureSize(QSize size)
{
    PictureStore& store = m_picture;
    store.PictureWidth = size.width();
    store.PictureHeight = size.height();
    // The picture area is measured in window pixels; the picture fills it to the last
    // device pixel.
    const double ratio = store.Screen.pixelRatio;
    store.PictureBitmap.setDevicePixelRatio(ratio);
    store.Image1.setSize(ratio == 1.0 ? size
                                      : QSize(int(std::ceil(size.width() / ratio)),
                                              int(std::ceil(size.height() / ratio))));
}

void PictureLoader::CenterPicture()
{
    // Centred in the picture area as it shows, below the menu bar, whatever the window's size
    // and place on its screen: centred on the screen instead, the picture lay partly or wholly
    // outside a window smaller than the screen.
    const QSize area = m_window.PictureArea();
    QRect& image = m_picture.Image1;
    image.moveTo((area.width() - image.width()) / 2, (area.height() - image.height()) / 2);
}
