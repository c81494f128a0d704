#include "pictures/PictureLoader.h"

#include "game/Game.h"
#include "pictures/JpegDecoder.h"

#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace {

enum class PictureType { Jpeg, Bitmap, None };

// The type follows from the whole path, folders included, with only A to Z lower-cased.
PictureType TypeOfPath(const QString& path)
{
    QString lower = path;
    for (QChar& c : lower) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    if (lower.contains(QLatin1String(".jp")))
        return PictureType::Jpeg;
    if (lower.contains(QLatin1String(".bm")))
        return PictureType::Bitmap;
    return PictureType::None;
}

QString NotAJpegMessage(const QString& path)
{
    return QStringLiteral("Achtung! \"") + path + QStringLiteral("\" ist keine JPG-Datei\"!\r") +
           QStringLiteral("Versuchen Sie, das Bild mit einem Bildbetrachtungsprogramm zu laden\r") +
           QStringLiteral("(z.B. mit dem kostenlosen Programm GIMP [https://www.gimp.org])\r") +
           QStringLiteral("und speichern Sie es dann als JPG-Datei ab!");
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

// Nearest-neighbour stretch of the whole source onto the whole target: every target pixel
// takes the source pixel under its centre, so rows and columns are dropped or repeated and
// no colour is mixed. Both pictures are Format_RGB32.
void StretchNearest(const QImage& source, QImage& target)
{
    const qint64 sourceWidth = source.width(), sourceHeight = source.height();
    const qint64 width = target.width(), height = target.height();
    std::vector<int> columns(static_cast<size_t>(width));
    for (qint64 x = 0; x < width; ++x)
        columns[x] = static_cast<int>((2 * x + 1) * sourceWidth / (2 * width));

    uchar* const bits = target.bits();
    const qsizetype stride = target.bytesPerLine();
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    qint64 previousRow = -1;
    for (qint64 y = 0; y < height; ++y) {
        auto* out = reinterpret_cast<QRgb*>(bits + stride * y);
        const qint64 sourceRow = (2 * y + 1) * sourceHeight / (2 * height);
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

} // namespace

void PictureLoader::BildLadenNachGbmp(const QString& path)
{
    m_game.scoreboard.NextRound();
    m_game.shownList.append(path);
    m_game.settings.CurrentPicturePath = path;
    const MainWindowMetrics& window = m_game.window;
    m_game.picture.Image1 = QRect(0, 24, window.OuterWidth - 10, window.ClientHeight - 24 - 10);

    const PictureType type = TypeOfPath(path);
    if (type == PictureType::None) {
        // No new picture and no fresh cover; the windows still show the new round.
        m_game.notifyChanged();
        return;
    }

    try {
        const bool loaded = type == PictureType::Jpeg ? LoadJpegPicture(path, m_workingBitmap)
                                                      : LoadBitmapPicture(path, m_workingBitmap);
        if (loaded && !m_workingBitmap.size().isEmpty()) {
            const double factor = m_game.settings.fitsPictureToScreen()
                                      ? FitFactor(m_workingBitmap.size(), window)
                                      : 1.0;
            if (ScaleWorkingBitmap(factor))
                CenterPicture();
        }
    } catch (const std::bad_alloc&) {
        // Out of memory while loading: the previous picture stays, like any failed load.
        m_workingBitmap = QImage();
    }
    m_game.reveal.ResetReveal();
}

bool PictureLoader::LoadJpegPicture(const QString& path, QImage& target)
{
    const JpegDecoder::Result result = JpegDecoder::decode(path, target);
    if (result == JpegDecoder::Result::NotAJpeg)
        m_game.platform.showMessage(NotAJpegMessage(path));
    return result == JpegDecoder::Result::Ok;
}

bool PictureLoader::LoadBitmapPicture(const QString& path, QImage& target)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return ReadBitmap(file, target);
}

bool PictureLoader::ReadBitmap(QIODevice& device, QImage& target)
{
    // Qt's readers refuse pictures above their allocation limit (in MiB); it is raised to
    // the game's own limit, which the size check below applies to the converted picture.
    QImageReader::setAllocationLimit(int(JpegDecoder::MaxPictureBytes >> 20));
    QImageReader reader(&device, QByteArrayLiteral("bmp"));
    // Only the BMP reader: a file in another format that is named .bmp is not a bitmap.
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (size.isEmpty() || !JpegDecoder::fitsPictureMemory(size.width(), size.height()))
        return false;
    if (!reader.read(&target))
        return false;
    if (target.format() != QImage::Format_RGB32)
        target.convertTo(QImage::Format_RGB32);
    return !target.isNull() && target.size() == size;
}

double PictureLoader::FitFactor(QSize source, const MainWindowMetrics& window)
{
    const double heightRatio = double(window.ClientHeight - 24) / double(source.height());
    const double widthRatio = double(window.OuterWidth) / double(source.width());
    return std::min(heightRatio, widthRatio);
}

std::optional<QSize> PictureLoader::DisplaySize(QSize source, double factor)
{
    const double width = RoundHalfToEven(source.width() * factor);
    const double height = RoundHalfToEven(source.height() * factor);
    // Written so that NaN fails too.
    if (!(width >= 1 && height >= 1 && width <= INT_MAX && height <= INT_MAX))
        return std::nullopt;
    if (!JpegDecoder::fitsPictureMemory(qint64(width), qint64(height)))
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
    PictureStore& store = m_game.picture;
    // PictureBitmap keeps its buffer when the size stays: refilling it spares the page
    // faults of a fresh allocation.
    if (store.PictureBitmap.size() != *size ||
        store.PictureBitmap.format() != QImage::Format_RGB32) {
        QImage fresh(*size, QImage::Format_RGB32);
        if (fresh.isNull())
            return false;
        store.PictureBitmap = std::move(fresh);
    }
    StretchNearest(input, store.PictureBitmap);
    SetPictureSize(*size);
    return true;
}

bool PictureLoader::ScaleWorkingBitmap(double factor)
{
    const std::optional<QSize> size = DisplaySize(m_workingBitmap.size(), factor);
    if (!size)
        return false;
    if (*size != m_workingBitmap.size() || m_workingBitmap.format() != QImage::Format_RGB32)
        return ScalePicture(m_workingBitmap, factor);
    // At its own size the stretch would be a plain copy: the working bitmap becomes the
    // picture instead, and the previous picture's buffer is refilled by the next load.
    std::swap(m_workingBitmap, m_game.picture.PictureBitmap);
    SetPictureSize(*size);
    return true;
}

void PictureLoader::SetPictureSize(QSize size)
{
    PictureStore& store = m_game.picture;
    store.PictureWidth = size.width();
    store.PictureHeight = size.height();
    store.Image1.setSize(size);
}

void PictureLoader::CenterPicture()
{
    const QSize screen = m_game.platform.screenSize();
    QRect& image = m_game.picture.Image1;
    image.moveTo((screen.width() - image.width()) / 2, (screen.height() - image.height()) / 2);
}
