#include "pictures/decoders/BitmapReader.h"

#include <QByteArray>
#include <QImageReader>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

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

} // namespace

bool BitmapReader::Read(QIODevice& device, QImage& target, qint64 maxBytes)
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

QSize BitmapReader::StoredSize(QIODevice& device)
{
    const qint64 position = device.pos();
    QImageReader reader(&device, QByteArrayLiteral("bmp"));
    reader.setAutoDetectImageFormat(false);
    const QSize size = BitmapSize(reader);
    device.seek(position);
    return size;
}
