#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

#include <vector>

// Picture files in the formats beside JPEG and BMP, written on the fly by each format's own
// library: libwebp for WebP, libheif (with x265 and libaom) for HEIC and AVIF, Qt's writers
// (libpng and libtiff) for PNG and TIFF. GIF, which no library here writes, is put together
// by hand. Orientations are numbered as EXIF numbers them (1 upright to 8).
namespace EncodedPictures {

// A picture whose upper left quarter is red, upper right quarter green and lower half
// blue, so that a turn or a mirror shows at once.
QImage quarters(QSize size);
// The picture a camera stores for an upright view under the given orientation: shown with
// that orientation applied, it is upright again.
QImage storedFor(const QImage& upright, int orientation);

// Through Qt's writer; an eXIf chunk with the orientation after the header when it is not 0.
QByteArray png(const QImage& image, int orientation = 0);
// The signature, a header claiming the given size (8-bit RGBA) and a few kilobytes of
// compressed empty rows: the start of a decompression bomb.
QByteArray pngClaiming(int width, int height);

struct WebPOptions {
    bool lossless = false;
    int orientation = 0; // an EXIF chunk with this orientation when not 0
    // A lossless bitstream whose header says it uses no alpha, whatever its pixels hold: the
    // flag is only a hint, which libwebp does not check against the pixels.
    bool flaggedOpaque = false;
};
QByteArray webp(const QImage& image, const WebPOptions& options = {});
// An animation of the given frames, each a tenth of a second.
QByteArray animatedWebp(const std::vector<QImage>& frames);

enum class HeifCodec { Hevc, Av1 };
struct HeifOptions {
    HeifCodec codec = HeifCodec::Hevc;
    int orientation = 1; // written as rotation and mirroring boxes
    int bitDepth = 8;    // 8 or 10
    // x265's speed preset ("ultrafast" to "placebo"); its default when empty.
    const char* preset = nullptr;
};
QByteArray heif(const QImage& image, const HeifOptions& options = {});

// Through Qt's TIFF writer, with the orientation in its tag.
QByteArray tiff(const QImage& image, int orientation = 1);
// An animation of the given frames of at most four colours, uncompressed LZW codes.
QByteArray animatedGif(const std::vector<QImage>& frames);

} // namespace EncodedPictures
