#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

// Small picture files for the loading tests, written on the fly: JPEGs in every colour
// space the game meets (with libjpeg, at quality 100 and full chroma resolution so that
// colours survive nearly unchanged), EXIF orientation blocks, and hand-made headers that
// claim sizes no real file of that length could hold.
namespace PictureFixtures {

enum class JpegKind {
    Rgb,  // YCbCr, the ordinary colour JPEG
    Gray, // one component, the grey value (qGray) of each pixel
};

struct JpegOptions {
    JpegKind kind = JpegKind::Rgb;
    QByteArray app1;          // written as an APP1 marker when not empty
    bool progressive = false; // a progressive scan script instead of one baseline scan
    bool arithmetic = false;  // arithmetic coding instead of Huffman coding
    bool subsampled = false;  // colour at half resolution both ways (4:2:0), as cameras write
    int quality = 100;
};

// Encodes image (any format) as a JPEG file image.
QByteArray jpegFromImage(const QImage& image, const JpegOptions& options = {});

// Four ink values, 0 = no ink.
struct Ink {
    uint8_t c, m, y, k;
};

enum class CmykStorage {
    AdobeInvertedCmyk, // as Adobe's programs write it: inverted values, APP14 marker
    AdobeInvertedYcck, // likewise, with Adobe's YCCK transform
    PlainCmyk,         // plain ink values, no APP14 marker
};

// A CMYK JPEG of 8 x 8 blocks side by side, one ink each, so that every block holds one
// colour and survives compression nearly unchanged.
QByteArray cmykJpeg(const std::vector<Ink>& blocks, CmykStorage storage);

// An EXIF block for an APP1 marker that holds only an orientation entry.
QByteArray exifWithOrientation(int orientation, bool bigEndian);

// The JPEG with the size in its frame header replaced; the data stays that of the
// original size.
QByteArray withFrameSize(QByteArray jpeg, int width, int height);

// The number of scans (SOS markers) of a JPEG file.
int scanCount(const QByteArray& jpeg);

// A progressive JPEG with its last scan repeated until it has the given number of scans:
// libjpeg decodes each repetition again (with a warning), as it would a scan bomb.
QByteArray withScanCount(const QByteArray& jpeg, int scans);

// A grey baseline JPEG of any size made by hand, every block the same flat grey (153),
// so that even 16384 x 16384 pixels take a few megabytes and no encoding time.
QByteArray flatGreyJpeg(int width, int height);

// A 24-bit BMP file stored top row first (negative height).
QByteArray topDownBitmap(const QImage& image);

// An 8-bit run-length coded BMP file of an image of at most 256 colours.
QByteArray runLengthBitmap(const QImage& image);

// The 54-byte start of a 24-bit BMP file that claims the given size, with no pixels.
QByteArray bitmapHeaderClaiming(int width, int height);

bool writeFile(const QString& path, const QByteArray& bytes);

} // namespace PictureFixtures
