#include "pictures/PictureLoader.h"

#include "pictures/JpegDecoder.h"
#include "pictures/NearestSampling.h"
#include "pictures/PictureFile.h"
#include "pictures/PictureLimits.h"
#include "pictures/PictureStore.h"
#include "settings/GameSettings.h"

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

qint64 Read32(const QByteArray& bytes, int offset)
{
    if (bytes.size() < offset + 4)
        return -1;
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + offset;
    return qint64(p[0]) | qint64(p[1]) << 8 | qint64(p[2]) << 16 | qint64(p[3]) << 24;
}

int Read16(const QByteArray& bytes, int offset)
{
    if (bytes.size() < offset + 2)
        return -1;
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + offset;
    return p[0] | p[1] << 8;
}

// Reads a device a block at a time, one byte per call.
class ByteStream {
public:
    explicit ByteStream(QIODevice& device) : m_device(device) {}
    bool next(int& value)
    {
        if (m_position == m_block.size()) {
            m_block = m_device.read(64 * 1024);
            m_position = 0;
            if (m_block.isEmpty())
                return false;
        }
        value = static_cast<uchar>(m_block[m_position++]);
        return true;
    }
    bool skip(int count)
    {
        int ignored = 0;
        for (int i = 0; i < count; ++i) {
            if (!next(ignored))
                return false;
        }
        return true;
    }

private:
    QIODevice& m_device;
    QByteArray m_block;
    qsizetype m_position = 0;
};

// Follows run-length coded pixel data to its end mark or its last row; false when the
// data ends before either.
bool RunLengthDataComplete(QIODevice& device, bool fourBits, qint64 rows)
{
    ByteStream stream(device);
    qint64 row = 0;
    int count = 0, value = 0;
    while (row < rows) {
        if (!stream.next(count) || !stream.next(value))
            return false;
        if (count > 0)
            continue;
        if (value == 0) {
            ++row;
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            int right = 0, down = 0;
            if (!stream.next(right) || !stream.next(down))
                return false;
            row += down;
        } else {
            const int bytes = fourBits ? (value + 1) / 2 : value;
            if (!stream.skip(bytes + (bytes & 1)))
                return false;
        }
    }
    return true;
}

// A bitmap file holds all the pixel data its header promises: every row of an uncompressed
// bitmap, the end of run-length coded data. Other kinds are left to the reader.
bool BitmapDataComplete(QIODevice& device)
{
    const QByteArray header = device.peek(54);
    const qint64 offset = Read32(header, 10);
    const qint64 infoSize = Read32(header, 14);
    qint64 width = 0, height = 0, compression = 0;
    int bits = 0;
    if (infoSize == 12) {
        width = Read16(header, 18);
        height = qint16(Read16(header, 20));
        bits = Read16(header, 24);
    } else {
        width = qint32(Read32(header, 18));
        height = qint32(Read32(header, 22));
        bits = Read16(header, 28);
        compression = Read32(header, 30);
    }
    if (offset < 0 || width <= 0 || height == 0 || bits <= 0 || compression < 0)
        return false;
    height = std::abs(height);
    constexpr qint64 Uncompressed = 0, RunLength8 = 1, RunLength4 = 2, BitFields = 3,
                     AlphaBitFields = 6;
    if (compression == Uncompressed || compression == BitFields || compression == AlphaBitFields) {
        // Width and bit count come from the file: divide rather than multiply, so that no
        // header can overflow the check.
        const qint64 rowBytes = (width * bits + 31) / 32 * 4;
        const qint64 available = device.size() - offset;
        return available >= 0 && available / rowBytes >= height;
    }
    if (compression == RunLength8 || compression == RunLength4) {
        if (!device.seek(offset))
            return false;
        const bool complete = RunLengthDataComplete(device, compression == RunLength4, height);
        return device.seek(0) && complete;
    }
    return true;
}

// The size a bitmap file states, without reading its pixels. A bitmap stored top row first
// states a negative height, which Qt's reader passes on.
QSize BitmapSize(QImageReader& reader)
{
    const QSize size = reader.size();
    return QSize(size.width(), size.height() == INT_MIN ? 0 : std::abs(size.height()));
}

// The size a bitmap file states; the device is left where it was.
QSize BitmapSize(QIODevice& device)
{
    const qint64 position = device.pos();
    QImageReader reader(&device, QByteArrayLiteral("bmp"));
    reader.setAutoDetectImageFormat(false);
    const QSize size = BitmapSize(reader);
    device.seek(position);
    return size;
}

} // namespace

PictureLoader::Loading PictureLoader::LoadPicture(const QString& path)
{
    m_picture.Image1 = QRect(0, 24, m_window.OuterWidth - 10, m_window.ClientHeight - 24 - 10);
    m_picture.Screen = m_platform.windowScreen();

    const PictureType type = TypeOfPath(path);
    if (type == PictureType::None)
        return Loading::NotAPictureName;

    try {
        const bool shown =
            type == PictureType::Jpeg ? LoadJpegPicture(path) : LoadBitmapPicture(path);
        if (shown) {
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
    if (store.PictureBitmap.isNull())
        return;
    try {
        bool shown = false;
        switch (TypeOfPath(m_shownPath)) {
        case PictureType::Jpeg:
            shown = LoadJpegPicture(m_shownPath, Report::Nothing);
            break;
        case PictureType::Bitmap:
            shown = LoadBitmapPicture(m_shownPath);
            break;
        case PictureType::None:
            break;
        }
        if (!shown) {
            const QImage asShown = store.PictureBitmap;
            shown = ScalePicture(asShown, ChosenFactor(asShown.size(), asShown.devicePixelRatio()));
        }
        if (shown)
            CenterPicture();
    } catch (const std::bad_alloc&) {
        // The picture stays as it was fitted before.
        m_spare = QImage();
    }
}

bool PictureLoader::LoadJpegPicture(const QString& path, Report report)
{
    QImage picture = std::move(m_spare);
    m_spare = QImage();
    const JpegDecoder::Result result =
        JpegDecoder::decode(path, picture, [this](QSize upright) { return ShownSize(upright); });
    if (result == JpegDecoder::Result::NotAJpeg && report == Report::NotAJpeg)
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
    const QSize stored = BitmapSize(device);
    const std::optional<QSize> size = ShownSize(stored);
    if (!size)
        return false;
    const qint64 shownBytes = qint64(size->width()) * size->height() * 4;
    QImage workingBitmap;
    if (!ReadBitmap(device, workingBitmap, LoadBytes() - shownBytes))
        return false;
    if (*size == workingBitmap.size()) {
        // At its own size the stretch would be a plain copy: the working bitmap becomes the
        // picture instead.
        ShowPicture(workingBitmap);
        return true;
    }
    return ScalePicture(workingBitmap, ChosenFactor(workingBitmap.size()));
}

bool PictureLoader::ReadBitmap(QIODevice& device, QImage& target, qint64 maxBytes)
{
    if (!BitmapDataComplete(device))
        return false;
    // Qt's readers refuse pictures above their allocation limit (in MiB); it is raised to
    // the game's own limit, which the size check below applies to the converted picture.
    QImageReader::setAllocationLimit(int(PictureLimits::MaxStoredBytes >> 20));
    QImageReader reader(&device, QByteArrayLiteral("bmp"));
    // Only the BMP reader: a file in another format that is named .bmp is not a bitmap.
    reader.setAutoDetectImageFormat(false);
    const QSize size = BitmapSize(reader);
    if (size.isEmpty() || !PictureLimits::fits(size.width(), size.height(),
                                               std::min(maxBytes, PictureLimits::MaxStoredBytes)))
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

std::optional<QSize> PictureLoader::ShownSize(QSize source) const
{
    if (source.isEmpty())
        return std::nullopt;
    return DisplaySize(source, ChosenFactor(source));
}

double PictureLoader::ChosenFactor(QSize source, double sourceRatio) const
{
    // The window is measured in window pixels and the picture made in the screen's device
    // pixels, so that it is drawn 1:1; at its original size it keeps its share of the screen.
    const double ratio = m_picture.Screen.pixelRatio;
    return m_settings.fitsPictureToScreen() ? FitFactor(source, m_window) * ratio
                                            : ratio / sourceRatio;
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
    // The screen that holds the main window: for a window beside the primary display, the
    // picture is centred on the window's own screen.
    const QSize screen = m_platform.windowScreen().geometry.size();
    QRect& image = m_picture.Image1;
    image.moveTo((screen.width() - image.width()) / 2, (screen.height() - image.height()) / 2);
}
