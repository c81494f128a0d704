/*
 * Builds JPEG bytes in memory with the fixture helpers, runs them through JpegDecoder and checks
 * the result code, size, format and pixels of the picture that comes back. Flat coloured blocks
 * are compared with a small tolerance because compression is lossy. Noise pictures are instead
 * compared bit for bit with another decode of the same data, so loss cancels out and any
 * difference comes from damage, turning or scaling. The remaining tests cover size, scan and
 * memory limits, file access and reuse of the caller's image.
 */
#include "pictures/decoders/JpegDecoder.h"
#include "pictures/PictureLimits.h"

#include "PictureFixtures.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QTemporaryDir>
#include <QTransform>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sys/stat.h>
#include <vector>

using JpegDecoder::Result;
using namespace PictureFixtures;

namespace {

// Compares channel by channel and ignores alpha, which allOpaque covers. A mismatch does not end
// the test, so one run reports every wrong channel.
void expectColour(QRgb actual, QColor expected, int tolerance)
{
    EXPECT_NEAR(qRed(actual), expected.red(), tolerance);
    EXPECT_NEAR(qGreen(actual), expected.green(), tolerance);
    EXPECT_NEAR(qBlue(actual), expected.blue(), tolerance);
}

// Format_RGB32 promises 0xff in the unused byte; check the stored words, not pixel(),
// which adds the 0xff itself.
bool allOpaque(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        // The cast needs 32-bit pixels. constScanLine reads the stored words without detaching the
        // image.
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

// 8 x 8 blocks side by side, one colour each: every block survives compression nearly
// unchanged, so the test sees colour handling rather than compression loss.
QImage blocks(const std::vector<QColor>& colours)
{
    // One row of blocks: five colours give a 40 x 8 picture.
    QImage image(8 * int(colours.size()), 8, QImage::Format_RGB32);
    for (size_t i = 0; i < colours.size(); ++i) {
        for (int y = 0; y < 8; ++y) {
            // Colour i fills columns 8 * i to 8 * i + 7, so its edges fall exactly on the borders
            // of the JPEG blocks.
            for (int x = 0; x < 8; ++x)
                image.setPixel(8 * int(i) + x, y, colours[i].rgb());
        }
    }
    return image;
}

const QColor kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255), kWhite(255, 255, 255);

// A 4 x 2 picture whose four 2 x 1 quarters are red, green (top) and blue, white (bottom).
QImage quarters()
{
    // Unequal sides reveal a missing quarter turn through the size, and four different corners
    // tell all eight orientations apart.
    QImage image(4, 2, QImage::Format_RGB32);
    for (int x = 0; x < 4; ++x) {
        image.setPixel(x, 0, (x < 2 ? kRed : kGreen).rgb());
        image.setPixel(x, 1, (x < 2 ? kBlue : kWhite).rgb());
    }
    return image;
}

TEST(JpegDecoderTest, DecodesColourProgressiveAndGreyPictures)
{
    const std::vector<QColor> colours{kRed, kGreen, kBlue, kWhite, QColor(10, 120, 240)};
    // Equal red, green and blue survive the reduction to one brightness channel, so the source
    // colours can serve as the expected ones.
    const std::vector<QColor> greys{QColor(0, 0, 0), QColor(128, 128, 128), kWhite};
    JpegOptions progressive;
    progressive.progressive = true;
    JpegOptions grey;
    grey.kind = JpegKind::Gray;
    const struct {
        const char* name;
        std::vector<QColor> colours;
        JpegOptions options;
    } cases[] = {
        {"baseline colour", colours, {}},
        {"progressive colour", colours, progressive},
        {"grey", greys, grey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage decoded;
        // A failed ASSERT leaves the test here, so the pixel reads below never run on a picture
        // that was not decoded.
        ASSERT_EQ(JpegDecoder::decodeData(jpegFromImage(blocks(c.colours), c.options), decoded),
                  Result::Ok);
        ASSERT_EQ(decoded.size(), QSize(8 * int(c.colours.size()), 8));
        EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
        EXPECT_TRUE(allOpaque(decoded));
        for (size_t i = 0; i < c.colours.size(); ++i) {
            // Samples near the middle of block i, away from its neighbours: i = 2 reads x = 20,
            // inside columns 16 to 23.
            const QRgb pixel = decoded.pixel(8 * int(i) + 4, 4);
            expectColour(pixel, c.colours[i], 3);
            if (c.options.kind == JpegKind::Gray) {
                // The tolerance of 3 would let a slight tint through. A grey file holds a single
                // channel, so the three values have to match exactly.
                EXPECT_EQ(qRed(pixel), qGreen(pixel));
                EXPECT_EQ(qGreen(pixel), qBlue(pixel));
            }
        }
    }
}

TEST(JpegDecoderTest, ShowsCmykAndYcckInScreenColours)
{
    // Ink, and the screen colour it stands for.
    const std::vector<Ink> inks{
        {255, 0, 0, 0}, {0, 255, 255, 0}, {0, 0, 0, 128}, {0, 0, 0, 0}, {0, 0, 0, 255}};
    // Each screen value is 255 minus the ink that absorbs it, and black lowers all three: black
    // 128 gives 255 - 128 = 127, while full magenta and yellow leave only red.
    const std::vector<QColor> expected{QColor(0, 255, 255), QColor(255, 0, 0),
                                       QColor(127, 127, 127), kWhite, QColor(0, 0, 0)};
    // One list of expected colours serves all three storage forms, so the same inks have to look
    // the same however the file stores them.
    for (CmykStorage storage :
         {CmykStorage::AdobeInvertedCmyk, CmykStorage::AdobeInvertedYcck, CmykStorage::PlainCmyk}) {
        SCOPED_TRACE(static_cast<int>(storage));
        QImage decoded;
        ASSERT_EQ(JpegDecoder::decodeData(cmykJpeg(inks, storage), decoded), Result::Ok);
        ASSERT_EQ(decoded.size(), QSize(8 * int(inks.size()), 8));
        EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
        EXPECT_TRUE(allOpaque(decoded));
        for (size_t i = 0; i < inks.size(); ++i)
            expectColour(decoded.pixel(8 * int(i) + 4, 4), expected[i], 4);
    }
}

// One row of the orientation table: the EXIF value and byte order to write, and the size and
// corners the decoded picture must then have. Orientations 5 to 8 swap the sides, so the stored 4
// x 2 becomes 2 x 4.
struct OrientationCase {
    int orientation;
    bool bigEndian;
    QSize size;
    // The stored quarter's colour seen at the top-left, top-right, bottom-left and
    // bottom-right corner once upright.
    QColor topLeft, topRight, bottomLeft, bottomRight;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OrientationCase. Without it a failing case would be listed as raw bytes.
void PrintTo(const OrientationCase& c, std::ostream* os)
{
    *os << "orientation " << c.orientation << (c.bigEndian ? " MM" : " II");
}

class JpegOrientationTest : public testing::TestWithParam<OrientationCase> {};

// Stores the quarters picture with an EXIF orientation and reads the four corners after decoding.
// For orientation 6 the picture is turned clockwise, so the stored bottom-left blue arrives at the
// top left and the stored top-left red at the top right.
TEST_P(JpegOrientationTest, TurnsThePictureUpright)
{
    const OrientationCase& c = GetParam();
    JpegOptions options;
    options.app1 = exifWithOrientation(c.orientation, c.bigEndian);
    QImage decoded;
    ASSERT_EQ(JpegDecoder::decodeData(jpegFromImage(quarters(), options), decoded), Result::Ok);
    ASSERT_EQ(decoded.size(), c.size);
    EXPECT_EQ(decoded.format(), QImage::Format_RGB32);
    // Taken from the expected size, which the ASSERT above has confirmed, so the corner reads stay
    // inside the picture: 4 x 2 gives 3 and 1, 2 x 4 gives 1 and 3.
    const int right = c.size.width() - 1, bottom = c.size.height() - 1;
    // Sharp edges inside one block cost a little precision even at quality 100.
    constexpr int tolerance = 8;
    expectColour(decoded.pixel(0, 0), c.topLeft, tolerance);
    expectColour(decoded.pixel(right, 0), c.topRight, tolerance);
    expectColour(decoded.pixel(0, bottom), c.bottomLeft, tolerance);
    expectColour(decoded.pixel(right, bottom), c.bottomRight, tolerance);
}

// Stored: red top-left, green top-right, blue bottom-left, white bottom-right.
INSTANTIATE_TEST_SUITE_P(
    AllOrientations, JpegOrientationTest,
    testing::Values(OrientationCase{1, false, {4, 2}, kRed, kGreen, kBlue, kWhite},
                    OrientationCase{2, true, {4, 2}, kGreen, kRed, kWhite, kBlue},
                    OrientationCase{3, false, {4, 2}, kWhite, kBlue, kGreen, kRed},
                    OrientationCase{4, true, {4, 2}, kBlue, kWhite, kRed, kGreen},
                    OrientationCase{5, false, {2, 4}, kRed, kBlue, kGreen, kWhite},
                    OrientationCase{6, false, {2, 4}, kBlue, kRed, kWhite, kGreen},
                    OrientationCase{6, true, {2, 4}, kBlue, kRed, kWhite, kGreen},
                    OrientationCase{7, true, {2, 4}, kWhite, kGreen, kBlue, kRed},
                    OrientationCase{8, false, {2, 4}, kGreen, kWhite, kRed, kBlue}));

// Each case spoils one thing in an otherwise valid EXIF block, and the decoder has to show the
// picture as stored. The intact block asks for orientation 6, so a decoder that still obeyed it
// would return 2 x 4 with blue at the top left and fail both checks.
TEST(JpegDecoderTest, IgnoresMalformedExif)
{
    const QByteArray good = exifWithOrientation(6, false);
    QByteArray badOrder = good;
    // The six bytes of the EXIF name come first, so the TIFF header starts at index 6 with its
    // byte order mark.
    badOrder[6] = 'X';
    QByteArray badMagic = good;
    // The block is little-endian, so the low byte of the TIFF number 42 is at index 8.
    badMagic[8] = 43;
    QByteArray farDirectory = good;
    farDirectory[10] = char(0xF0); // directory offset 0xF0 beyond the end
    QByteArray hugeOffset = good;
    // With all four offset bytes at 0xFF, adding anything to the offset in 32-bit arithmetic would
    // wrap round to a small value and could slip past a bounds check.
    hugeOffset[10] = hugeOffset[11] = hugeOffset[12] = hugeOffset[13] = char(0xFF);
    // Removes the 4-byte link to the next directory and the 12-byte entry, leaving a directory
    // that announces one entry but ends right after the count.
    QByteArray manyEntries = good.left(good.size() - 4 - 12); // entry cut off, count 1
    QByteArray longType = good;
    // The entry starts at index 16 with a two-byte tag, so its type is at 18 and, after the
    // four-byte count, its value at 24.
    longType[18] = 4; // LONG instead of SHORT
    QByteArray outOfRange = good;
    // Valid orientations run from 1 to 8, so 9 is the first value above the range.
    outOfRange[24] = 9;
    QByteArray notExif = good;
    notExif[0] = 'X';
    // The XMP case gives its length explicitly because the text contains a zero byte, at which the
    // constructor would otherwise stop.
    const struct {
        const char* name;
        QByteArray app1;
    } cases[] = {
        {"only the EXIF name", good.left(6)},
        {"TIFF header cut short", good.left(10)},
        {"unknown byte order", badOrder},
        {"wrong TIFF number", badMagic},
        {"directory beyond the end", farDirectory},
        {"directory offset at the 32-bit limit", hugeOffset},
        {"entry cut off", manyEntries},
        {"orientation as LONG", longType},
        {"orientation 9", outOfRange},
        {"other APP1 block", notExif},
        {"XMP block", QByteArray("http://ns.adobe.com/xap/1.0/\0<x/>", 34)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JpegOptions options;
        options.app1 = c.app1;
        QImage decoded;
        ASSERT_EQ(JpegDecoder::decodeData(jpegFromImage(quarters(), options), decoded), Result::Ok);
        EXPECT_EQ(decoded.size(), QSize(4, 2));
        expectColour(decoded.pixel(0, 0), kRed, 8);
    }
}

// Noise compresses badly, so the scan data is long enough to cut in the middle.
QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The fixed seed makes every call with the same size return the same picture, so the baseline,
    // progressive and arithmetic files below all hold identical content.
    std::srand(7);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(std::rand() % 256, std::rand() % 256, std::rand() % 256));
    }
    return image;
}

// True when the first rows of both pictures are equal.
bool sameTopRows(const QImage& a, const QImage& b, int rows)
{
    // Both pictures need the same width, 4-byte pixels and at least this many rows. memcmp
    // compares whole words, including the unused byte.
    for (int y = 0; y < rows; ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 4) != 0)
            return false;
    }
    return true;
}

// Runs a table of damaged, foreign and oversized inputs against the expected result code. Data
// that is cut or ends early after a readable header still counts as Ok and has to give a full-size
// picture, while too large a frame or too many scans is refused.
TEST(JpegDecoderTest, ShowsWhatDamagedDataDecodesToAndRefusesOnlyUnreadableHeaders)
{
    const QByteArray jpeg = jpegFromImage(noise(64, 64));
    JpegOptions progressiveOptions;
    progressiveOptions.progressive = true;
    const QByteArray progressive = jpegFromImage(noise(64, 64), progressiveOptions);
    JpegOptions arithmeticOptions;
    arithmeticOptions.arithmetic = true;
    const QByteArray arithmetic = jpegFromImage(noise(64, 64), arithmeticOptions);
    QByteArray corrupt = jpeg;
    // A marker in the middle of the scan data ends the scan early.
    corrupt[corrupt.size() / 2] = char(0xFF);
    // 0xFF 0xD9 is the JPEG end-of-image marker.
    corrupt[corrupt.size() / 2 + 1] = char(0xD9);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        blocks({kRed}).save(&buffer, "PNG");
    }
    QImage intact;
    // Undamaged decodes serve as references for the table, which keeps pointers to them, so they
    // have to outlive it.
    ASSERT_EQ(JpegDecoder::decodeData(jpeg, intact), Result::Ok);
    QImage intactArithmetic;
    ASSERT_EQ(JpegDecoder::decodeData(arithmetic, intactArithmetic), Result::Ok);
    const struct {
        const char* name;
        QByteArray data;
        Result expected;
        // Stays null for the cut progressive files: their scans refine the whole picture step by
        // step, so a missing scan can change the top rows as well.
        const QImage* sameTopAs = nullptr; // the first 8 rows decoded before the damage
    } cases[] = {
        {"empty", QByteArray(), Result::NotAJpeg},
        {"text", QByteArray("Hallo\r\n"), Result::NotAJpeg},
        {"PNG", png, Result::NotAJpeg},
        {"header cut short", jpeg.left(40), Result::NotAJpeg},
        {"cut in the scan", jpeg.left(jpeg.size() / 2), Result::Ok, &intact},
        {"last bytes of the scan missing", jpeg.left(jpeg.size() - 12), Result::Ok, &intact},
        {"progressive cut in a scan", progressive.left(progressive.size() / 2), Result::Ok},
        {"end marker inside the scan", corrupt, Result::Ok, &intact},
        {"end marker missing", jpeg.left(jpeg.size() - 2), Result::Ok, &intact},
        {"progressive, end marker missing", progressive.left(progressive.size() - 2), Result::Ok},
        {"arithmetic", arithmetic, Result::Ok, &intactArithmetic},
        {"arithmetic cut in the scan", arithmetic.left(arithmetic.size() / 2), Result::Ok,
         &intactArithmetic},
        {"frame of 60000 x 60000", withFrameSize(jpeg, 60000, 60000), Result::TooLarge},
        {"frame just over the limit", withFrameSize(jpeg, 16385, 16384), Result::TooLarge},
        {"as many scans as allowed", withScanCount(progressive, PictureLimits::MaxScans),
         Result::Ok},
        {"one scan too many", withScanCount(progressive, PictureLimits::MaxScans + 1),
         Result::DecodeFailed},
        {"scan bomb", withScanCount(progressive, 20000), Result::DecodeFailed},
    };
    // Checks the fixtures themselves: if withScanCount did not produce the requested number, the
    // cases around MaxScans would prove nothing.
    EXPECT_EQ(scanCount(progressive), 10);
    EXPECT_EQ(scanCount(withScanCount(progressive, 12)), 12);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage decoded;
        ASSERT_EQ(JpegDecoder::decodeData(c.data, decoded), c.expected);
        if (c.expected == Result::Ok) {
            EXPECT_EQ(decoded.size(), QSize(64, 64));
        }
        // Eight rows are one row of blocks, which lies before the damage in each case that names a
        // reference.
        if (c.sameTopAs) {
            EXPECT_TRUE(sameTopRows(decoded, *c.sameTopAs, 8));
        }
    }
}

TEST(JpegDecoderTest, DamagedScanShowsTheDecodedPartAndFillsTheRest)
{
    // The upper half decodes as before, the lower half is what libjpeg fills in: the same
    // flat colour throughout, not left-over pixels.
    const QByteArray jpeg = jpegFromImage(noise(64, 64));
    QImage intact, cut;
    ASSERT_EQ(JpegDecoder::decodeData(jpeg, intact), Result::Ok);
    ASSERT_EQ(JpegDecoder::decodeData(jpeg.left(jpeg.size() / 2), cut), Result::Ok);
    // Two rows of blocks lie well before the cut at half the data and must be untouched by it.
    EXPECT_TRUE(sameTopRows(cut, intact, 16));
    // Makes sure that the cut really cost picture content. Otherwise the other checks could pass
    // on an undamaged decode.
    EXPECT_NE(cut, intact);
    const QRgb fill = cut.pixel(63, 63);
    // Rows 56 to 63 are the last row of blocks. ASSERT stops at the first wrong pixel instead of
    // reporting up to 512 of them.
    for (int y = 56; y < 64; ++y) {
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(cut.pixel(x, y), fill) << x << ", " << y;
    }
}

TEST(JpegDecoderTest, LimitsHoldTheStoredAndTheShownPicture)
{
    using PictureLimits::fits;
    // The largest square that fits as a stored picture; one more column is already refused.
    EXPECT_TRUE(fits(16384, 16384, PictureLimits::MaxStoredBytes));
    EXPECT_FALSE(fits(16385, 16384, PictureLimits::MaxStoredBytes));
    EXPECT_FALSE(fits(65500, 65500, PictureLimits::MaxStoredBytes));
    // 2 to the power of 40 does not fit in 32 bits and would be cut to 0 there, so this fails if
    // the check narrows the width before comparing.
    EXPECT_FALSE(fits(qint64(1) << 40, 1, PictureLimits::MaxStoredBytes));
    // The limit for the shown picture is lower than that for the stored one: 8192 x 8192 just fits
    // and one more row does not.
    EXPECT_TRUE(fits(8192, 8192, PictureLimits::MaxShownBytes));
    EXPECT_FALSE(fits(8192, 8193, PictureLimits::MaxShownBytes));
}

TEST(JpegDecoderTest, ProgressivePictureNeedsItsCoefficientsWithinTheLoadMemory)
{
    // A progressive frame of 4096 x 4096 in full colour resolution keeps 96 MiB of
    // coefficients, whatever size it is shown at.
    JpegOptions options;
    // A progressive file spreads each block over several scans, so the coefficients of the whole
    // frame must be kept until the end. 4096 x 4096 samples x 3 channels x 2 bytes make the 96
    // MiB.
    options.progressive = true;
    // Only the frame size is changed, so the file stays small while the memory it calls for grows.
    // The scan data covers just a fraction of the frame, which still decodes as Ok.
    const QByteArray jpeg = withFrameSize(jpegFromImage(noise(64, 64), options), 4096, 4096);
    const auto small = [](QSize) { return QSize(100, 100); };
    QImage decoded;
    // The limits lie on either side of the 96 MiB: 64 MiB is too little, 128 MiB is enough. The
    // small shown size must not change that.
    EXPECT_EQ(JpegDecoder::decodeData(jpeg, decoded, small, qint64(64) << 20),
              Result::DecodeFailed);
    EXPECT_EQ(JpegDecoder::decodeData(jpeg, decoded, small, qint64(128) << 20), Result::Ok);
    EXPECT_EQ(decoded.size(), QSize(100, 100));
}

// The upright picture sampled by nearest neighbour, the plain way: each shown pixel takes
// the upright pixel under its centre.
QImage sampledUpright(const QImage& upright, QSize shown)
{
    QImage result(shown, QImage::Format_RGB32);
    for (int y = 0; y < shown.height(); ++y) {
        // Adding 0.5 takes the centre of the shown pixel and makes the arithmetic floating-point.
        // Shrinking 77 rows to 28, y = 0 gives 1.375, so row 1, and y = 27 gives 75.625, so row
        // 75. The result stays below the height because y + 0.5 is less than the shown height.
        const int row = int(std::floor((y + 0.5) * upright.height() / shown.height()));
        for (int x = 0; x < shown.width(); ++x) {
            const int column = int(std::floor((x + 0.5) * upright.width() / shown.width()));
            result.setPixel(x, y, upright.pixel(column, row));
        }
    }
    return result;
}

// The stored picture turned upright with Qt's exact turns and mirrors.
QImage turnedUpright(const QImage& stored, int orientation)
{
    // Qt's y axis points down, so a positive angle turns clockwise.
    const QTransform quarterTurn = QTransform().rotate(90);
    switch (orientation) {
    case 2:
        return stored.mirrored(true, false);
    case 3:
        return stored.mirrored(true, true);
    case 4:
        return stored.mirrored(false, true);
    case 5:
        // The turn comes first and the mirror works on its result. Red, green over blue, white
        // becomes blue, red over white, green, and then red, blue over green, white, as the
        // orientation table expects for 5. Mirroring before the turn would give orientation 7.
        return stored.transformed(quarterTurn).mirrored(true, false);
    case 6:
        return stored.transformed(quarterTurn);
    case 7:
        return stored.transformed(quarterTurn).mirrored(false, true);
    case 8:
        return stored.transformed(QTransform().rotate(270));
    default:
        return stored;
    }
}

// Compares two routes to the same pixels: the decoder turning and scaling while it decodes, and a
// full-size decode that is turned and sampled here in separate steps. Covers each orientation at
// several shown sizes, then CMYK without orientation.
TEST(JpegDecoderTest, DecodingToTheShownSizeGivesThePixelsOfTheUprightPictureScaled)
{
    // A picture whose sides are not multiples of the blocks and that spans several rows of
    // blocks, stored in full colour resolution, subsampled as cameras write it, and
    // progressive; and one in CMYK. Each is decoded once at full size without orientation
    // as the reference.
    const QImage stored = noise(45, 77);
    JpegOptions subsampled;
    subsampled.subsampled = true;
    JpegOptions progressive = subsampled;
    progressive.progressive = true;
    for (const JpegOptions& base : {JpegOptions(), subsampled, progressive}) {
        QImage full;
        // The reference is the decoder's own output rather than the noise picture, so compression
        // loss is the same on both sides and equality can be exact.
        ASSERT_EQ(JpegDecoder::decodeData(jpegFromImage(stored, base), full), Result::Ok);
        for (int orientation = 1; orientation <= 8; ++orientation) {
            JpegOptions options = base;
            // Even orientations are written big-endian and odd ones little-endian, so both byte
            // orders take part without doubling the runs.
            options.app1 = exifWithOrientation(orientation, orientation % 2 == 0);
            const QByteArray jpeg = jpegFromImage(stored, options);
            const QImage upright = turnedUpright(full, orientation);
            const QSize size = upright.size();
            // Integer division sets the sizes. An upright 45 x 77 is shown at 45 x 77, 16 x 28, 6
            // x 8, 112 x 192, 22 x 154 and 1 x 1.
            const QSize shownSizes[] = {
                size,                                               // original size
                QSize(size.width() * 3 / 8, size.height() * 3 / 8), // smaller
                QSize(size.width() / 7, size.height() / 9),         // whole blocks skipped
                QSize(size.width() * 5 / 2, size.height() * 5 / 2), // larger
                QSize(size.width() / 2, size.height() * 2),         // squeezed and stretched
                QSize(1, 1),
            };
            for (const QSize shown : shownSizes) {
                SCOPED_TRACE(testing::Message()
                             << (base.progressive ? "progressive " : "")
                             << (base.subsampled ? "4:2:0 " : "4:4:4 ") << "orientation "
                             << orientation << ", " << shown.width() << " x " << shown.height());
                QImage decoded;
                QSize asked;
                ASSERT_EQ(JpegDecoder::decodeData(jpeg, decoded,
                                                  [&](QSize given) {
                                                      asked = given;
                                                      return shown;
                                                  }),
                          Result::Ok);
                // The callback has to be given the upright size, with the sides already swapped
                // for orientations 5 to 8, since its answer is also in upright terms.
                EXPECT_EQ(asked, size);
                // Exact equality leaves no room for smoothing or averaging: each shown pixel must
                // be the very one that nearest neighbour picks.
                EXPECT_EQ(decoded, sampledUpright(upright, shown));
            }
        }
    }

    const QByteArray cmyk =
        cmykJpeg({{255, 0, 0, 0}, {0, 90, 200, 0}, {0, 0, 0, 128}, {10, 20, 30, 40}, {0, 0, 0, 0}},
                 CmykStorage::AdobeInvertedCmyk);
    QImage fullCmyk;
    ASSERT_EQ(JpegDecoder::decodeData(cmyk, fullCmyk), Result::Ok);
    // The five inks make a 40 x 8 picture, so these sizes shrink it unevenly, double it and leave
    // it as it is.
    for (const QSize shown : {QSize(17, 3), QSize(80, 16), QSize(40, 8)}) {
        SCOPED_TRACE(shown.width());
        QImage decoded;
        ASSERT_EQ(JpegDecoder::decodeData(cmyk, decoded, [&](QSize) { return shown; }), Result::Ok);
        EXPECT_EQ(decoded, sampledUpright(fullCmyk, shown));
    }
}

// The callback can refuse by returning no size at all, and a size with an empty side counts as a
// refusal too. Both end as TooLarge.
TEST(JpegDecoderTest, ShownSizeCanRefuseThePicture)
{
    QImage decoded;
    EXPECT_EQ(JpegDecoder::decodeData(jpegFromImage(quarters()), decoded,
                                      [](QSize) { return std::optional<QSize>(); }),
              Result::TooLarge);
    EXPECT_EQ(JpegDecoder::decodeData(jpegFromImage(quarters()), decoded,
                                      [](QSize) { return QSize(0, 5); }),
              Result::TooLarge);
}

TEST(JpegDecoderTest, ReadsFilesAndReportsMissingOnes)
{
    QTemporaryDir folder;
    // The space and the non-ASCII letter check that the path reaches the file system correctly
    // encoded.
    const QString path = folder.filePath(QStringLiteral("Bild ä.jpg"));
    ASSERT_TRUE(writeFile(path, jpegFromImage(blocks({kBlue}))));
    QImage decoded;
    ASSERT_EQ(JpegDecoder::decode(path, decoded), Result::Ok);
    expectColour(decoded.pixel(4, 4), kBlue, 3);
    // A missing file, a directory and a FIFO give the same result as data that is not a JPEG;
    // there is no separate code for a file that cannot be read.
    EXPECT_EQ(JpegDecoder::decode(folder.filePath(QStringLiteral("fehlt.jpg")), decoded),
              Result::NotAJpeg);
    EXPECT_EQ(JpegDecoder::decode(folder.path(), decoded), Result::NotAJpeg);
    // A FIFO is not opened for reading: that would wait for a writer for good.
    const QString fifo = folder.filePath(QStringLiteral("Rohr.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(JpegDecoder::decode(fifo, decoded), Result::NotAJpeg);
}

TEST(JpegDecoderTest, RefillsATargetOfTheSameSize)
{
    // A target on a buffer of our own shows whether the decoder wrote into it or replaced it.
    std::vector<QRgb> buffer(16 * 8, 0);
    // The image only borrows the buffer, which is declared first and so outlives it. The buffer
    // starts at zero, so the colours found later must have been written by the decoder.
    QImage target(reinterpret_cast<uchar*>(buffer.data()), 16, 8, QImage::Format_RGB32);
    ASSERT_EQ(JpegDecoder::decodeData(jpegFromImage(blocks({kBlue, kWhite})), target), Result::Ok);
    // constBits does not detach, so an equal address shows that the image still uses the test's
    // buffer.
    EXPECT_EQ(target.constBits(), reinterpret_cast<const uchar*>(buffer.data()));
    // Reads the buffer directly at row 4 of 16 pixels: index 68 is column 4 in the blue block,
    // index 76 is column 12 in the white one.
    expectColour(buffer[4 * 16 + 4], kBlue, 3);
    expectColour(buffer[4 * 16 + 12], kWhite, 3);

    // A target of another size is replaced by one of the decoded size.
    ASSERT_EQ(JpegDecoder::decodeData(jpegFromImage(blocks({kRed})), target), Result::Ok);
    // The 16 x 8 target from before must not keep its size or leave old pixels beside the single
    // red block.
    EXPECT_EQ(target.size(), QSize(8, 8));
    expectColour(target.pixel(4, 4), kRed, 3);
}

} // namespace
