/*
 * Feeds damaged, oversized and unusual folder entries to the game's real picture load and checks
 * what the players end up seeing. The parameterised test shows a known picture, loads the entry
 * its case makes, compares message and bitmap, and then loads a sound JPEG to prove that the game
 * still works. Sizes and colours are read from the fitted bitmap, so they rest on the window size
 * set by the fixture. A separate test reaches a dangling link by way of nextPicture.
 */
#include "pictures/PictureFolder.h"
#include "pictures/PictureLimits.h"
#include "pictures/PictureLoader.h"

#include "ExpectedTexts.h"
#include "GameFixture.h"
#include "PictureFixtures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sys/stat.h>

using namespace PictureFixtures;

// Picture files as a hostile folder hands them over, each made here and played through the
// real load: the game shows what it can, says what the players must know, keeps the
// previous picture otherwise, and goes on.
namespace {

// 16 x 8, the upper half red and the lower half blue: fitted to the test window (1000 x
// 600 for pictures) it is shown at 1000 x 500, and a picture upside down shows at once.
QImage halves()
{
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    }
    return image;
}

QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// 16 x 64, the upper half red: eight rows of blocks, so that a scan cut in its middle still
// holds the upper rows. Shown at 150 x 600.
QImage tallHalves()
{
    QImage image(16, 64, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    }
    return image;
}

// The JPEG file cut in the middle of its (first) scan's data.
QByteArray cutInScan(const QByteArray& jpeg)
{
    const qsizetype scan = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
    // The scan header's length counts its own two bytes but not the marker. With three components
    // it is 12, so the data starts 14 bytes after the start of the marker.
    const qsizetype data = scan + 2 + (uchar(jpeg[scan + 2]) << 8 | uchar(jpeg[scan + 3]));
    // Halfway between the start of the data and the end of the file: data at 600 in a file of 700
    // bytes keeps 650.
    return jpeg.left((data + jpeg.size()) / 2);
}

// Where the first Huffman table of a JPEG file starts.
qsizetype firstHuffmanTable(const QByteArray& jpeg)
{
    return jpeg.indexOf(QByteArray("\xFF\xC4", 2));
}

// The pixels come from a formula and not from a random source, so the file is the same in each
// run.
QByteArray noiseJpeg(const JpegOptions& options = {})
{
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, qRgb((x * 97 + y * 31) % 256, (x * y) % 256, (x ^ y) * 4 % 256));
    }
    return jpegFromImage(image, options);
}

// What the players see after the load.
struct Shown {
    QSize size;
    std::optional<QColor> top, bottom; // at the middle of the top and bottom rows
};

// message and shown are independent. A JPEG cut in its scan is shown without a message, an empty
// one gives the message and keeps the old picture, and a header claiming 65500 x 65500 keeps it
// without a message.
struct HostileCase {
    const char* name;
    // Makes the folder entry under the given folder; returns its path.
    std::function<QString(const QString& folder)> make;
    bool message;               // the not-a-JPEG message
    std::optional<Shown> shown; // nothing: the previous picture is kept
};

void PrintTo(const HostileCase& c, std::ostream* os)
{
    *os << c.name;
}

// A file with the given bytes.
std::function<QString(const QString&)> file(const char* name, std::function<QByteArray()> bytes)
{
    // Everything is captured by value because the returned function outlives this call. bytes runs
    // only when the case is played, so the table can list large pictures without building them at
    // start-up.
    return [name, bytes](const QString& folder) {
        const QString path = folder + u'/' + QString::fromUtf8(name);
        EXPECT_TRUE(writeFile(path, bytes()));
        return path;
    };
}

// A named pipe without a writer. Opening one for reading normally blocks until a writer comes, so
// a load that just opened the path would hang here instead of failing.
std::function<QString(const QString&)> fifo(const char* name)
{
    return [name](const QString& folder) {
        const QString path = folder + u'/' + QString::fromUtf8(name);
        EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        return path;
    };
}

std::function<QString(const QString&)> directory(const char* name)
{
    return [name](const QString& folder) {
        const QString path = folder + u'/' + QString::fromUtf8(name);
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    };
}

const QColor kRed(255, 0, 0), kBlue(0, 0, 255);
// 16 x 8 in 1000 x 600 is bound by the width: the factor 62.5 gives 1000 x 500.
const Shown kHalves{{1000, 500}, kRed, kBlue};
// 16 x 64 is bound by the height: 600 / 64 = 9.375 gives 150 x 600. The bottom colour is left open
// because those rows lie behind the cut.
const Shown kDecodedTop{{150, 600}, kRed, std::nullopt};
const Shown kNoiseFitted{{600, 600}, std::nullopt, std::nullopt};

class HostilePictureTest : public GameFixture, public testing::WithParamInterface<HostileCase> {
protected:
    HostilePictureTest()
    {
        parts(game).window.OuterWidth = 1010;
        parts(game).window.ClientWidth = 1000;
        parts(game).window.ClientHeight = 600;
        platform.setPrimarySize(QSize(1920, 1080));
        parts(game).settings.PictureSize = 0;
    }

    // The point must lie inside the bitmap, which the callers secure by asserting its size first.
    // The tolerance of 12 per channel absorbs the loss of JPEG coding.
    void expectColour(QPoint at, QColor expected)
    {
        const QRgb pixel = parts(game).picture.PictureBitmap.pixel(at);
        EXPECT_NEAR(qRed(pixel), expected.red(), 12) << at.x() << ", " << at.y();
        EXPECT_NEAR(qGreen(pixel), expected.green(), 12) << at.x() << ", " << at.y();
        EXPECT_NEAR(qBlue(pixel), expected.blue(), 12) << at.x() << ", " << at.y();
    }

    QTemporaryDir folder;
};

TEST_P(HostilePictureTest, ShowsWhatItCanSaysWhatItMustAndGoesOn)
{
    const HostileCase& c = GetParam();
    // A first picture (30 x 20, fitted to 900 x 600), fully shown.
    game.BildLadenNachGbmp(file("erstes.bmp", [] {
        QImage image(30, 20, QImage::Format_RGB32);
        image.fill(QColor(20, 200, 90));
        return encoded(image, "BMP");
    })(folder.path()));
    ASSERT_EQ(game.picture().PictureBitmap.size(), QSize(900, 600));
    // Uncovers everything, so that the covered oval checked below can come only from the load
    // itself.
    parts(game).revealState.setAll(0);
    const QImage previous = parts(game).picture.PictureBitmap.copy();
    const int round = parts(game).scoreboard.Round;
    const QString path = c.make(folder.path());
    platform.messages.clear();

    game.BildLadenNachGbmp(path);

    // Even an entry that cannot be shown starts a new round and becomes the current path; the
    // bitmap alone stays as it was.
    EXPECT_EQ(game.scoreboard().Round, round + 1);
    EXPECT_EQ(game.settings().CurrentPicturePath, path);
    EXPECT_EQ(openSectors(), 1);
    EXPECT_EQ(game.revealState().Covered[CoverTile::Oval], 1);
    EXPECT_EQ(platform.messages,
              c.message ? QStringList{ExpectedTexts::NotAJpeg(path)} : QStringList());
    if (c.shown) {
        ASSERT_EQ(game.picture().PictureBitmap.size(), c.shown->size);
        EXPECT_EQ(game.picture().PictureWidth, c.shown->size.width());
        EXPECT_EQ(game.picture().PictureHeight, c.shown->size.height());
        // Rows 0 and height - 1 are the outermost ones, for halves at (500, 0) and (500, 499), so
        // a flipped picture swaps red and blue.
        const int middle = c.shown->size.width() / 2, bottom = c.shown->size.height() - 1;
        if (c.shown->top)
            expectColour({middle, 0}, *c.shown->top);
        if (c.shown->bottom)
            expectColour({middle, bottom}, *c.shown->bottom);
    } else {
        EXPECT_EQ(game.picture().PictureBitmap, previous);
        EXPECT_EQ(game.picture().PictureWidth, 900);
        EXPECT_EQ(game.picture().PictureHeight, 600);
    }

    // The game goes on: the next picture loads as usual.
    platform.messages.clear();
    game.BildLadenNachGbmp(
        file("danach.jpg", [] { return jpegFromImage(halves()); })(folder.path()));
    EXPECT_TRUE(platform.messages.isEmpty());
    ASSERT_EQ(game.picture().PictureBitmap.size(), QSize(1000, 500));
    expectColour({500, 0}, kRed);
    expectColour({500, 499}, kBlue);
}

QByteArray progressiveNoise()
{
    JpegOptions options;
    options.progressive = true;
    return noiseJpeg(options);
}

QByteArray arithmetic(const QImage& image)
{
    JpegOptions options;
    options.arithmetic = true;
    return jpegFromImage(image, options);
}

// A real BMP file with its last rows missing.
QByteArray truncatedBitmap()
{
    const QByteArray bmp = encoded(halves(), "BMP");
    // Cuts 48 bytes, one row of 16 pixels at three bytes each. Unlike a JPEG cut in its scan, a
    // shortened BMP is not shown in part.
    return bmp.left(bmp.size() - 3 * 16);
}

// The message is expected for names like a JPEG whose file breaks off before the scan, holds no
// JPEG or is no regular file; the BMP names never give it. The tests are numbered by index because
// gtest allows no spaces in names, so an entry put in the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(
    Files, HostilePictureTest,
    testing::Values(
        HostileCase{"empty", file("leer.jpg", [] { return QByteArray(); }), true, std::nullopt},
        HostileCase{"garbage named like a JPEG",
                    file("Muell.jpg", [] { return QByteArray(5000, '\x5A'); }), true, std::nullopt},
        HostileCase{"JPEG cut in its header",
                    file("kopf.jpg", [] { return jpegFromImage(halves()).left(30); }), true,
                    std::nullopt},
        HostileCase{"JPEG cut in its tables",
                    file("tabellen.jpg",
                         [] {
                             const QByteArray jpeg = jpegFromImage(halves());
                             // Keeps the marker, the length, the class byte and five of the
                             // sixteen code counts, so the file ends inside the table.
                             return jpeg.left(firstHuffmanTable(jpeg) + 10);
                         }),
                    true, std::nullopt},
        HostileCase{"JPEG cut in its scan",
                    file("scan.jpg", [] { return cutInScan(jpegFromImage(tallHalves())); }), false,
                    kDecodedTop},
        HostileCase{"progressive JPEG cut in a scan",
                    file("progressiv.jpg",
                         [] {
                             const QByteArray jpeg = progressiveNoise();
                             // Early scans of a progressive file describe the whole picture
                             // coarsely, so two thirds of the file are enough for the full size;
                             // the colours are left unchecked.
                             return jpeg.left(jpeg.size() * 2 / 3);
                         }),
                    false, kNoiseFitted},
        HostileCase{"progressive scan bomb",
                    file("bombe.jpg", [] { return withScanCount(progressiveNoise(), 20000); }),
                    false, std::nullopt},
        HostileCase{
            "header claiming 65500 x 65500",
            file("riesig.jpg", [] { return withFrameSize(jpegFromImage(halves()), 65500, 65500); }),
            false, std::nullopt},
        HostileCase{"16384 x 16384 picture",
                    file("gross.jpg", [] { return flatGreyJpeg(16384, 16384); }), false,
                    Shown{{600, 600}, QColor(153, 153, 153), QColor(153, 153, 153)}},
        HostileCase{"CMYK",
                    file("cmyk.jpg",
                         [] {
                             // Full magenta and yellow without cyan or black make red. If the
                             // inverted storage were taken at face value, black would be full and
                             // the picture dark.
                             return cmykJpeg({{0, 255, 255, 0}, {0, 255, 255, 0}},
                                             CmykStorage::AdobeInvertedCmyk);
                         }),
                    false, Shown{{1000, 500}, kRed, kRed}},
        HostileCase{"arithmetic", file("arithmetisch.jpg", [] { return arithmetic(halves()); }),
                    false, kHalves},
        HostileCase{
            "arithmetic cut in its scan",
            file("arithmetisch-kurz.jpg", [] { return cutInScan(arithmetic(tallHalves())); }),
            false, kDecodedTop},
        HostileCase{"top-down BMP", file("kopfueber.bmp", [] { return topDownBitmap(halves()); }),
                    false, kHalves},
        HostileCase{"run-length BMP",
                    file("lauflaenge.bmp", [] { return runLengthBitmap(halves()); }), false,
                    kHalves},
        HostileCase{"truncated BMP", file("kurz.bmp", truncatedBitmap), false, std::nullopt},
        HostileCase{"truncated run-length BMP",
                    file("lauflaenge-kurz.bmp",
                         [] {
                             const QByteArray bmp = runLengthBitmap(halves());
                             return bmp.left(bmp.size() - 12);
                         }),
                    false, std::nullopt},
        HostileCase{"BMP header claiming 60000 x 60000",
                    file("riesig.bmp", [] { return bitmapHeaderClaiming(60000, 60000); }), false,
                    std::nullopt},
        HostileCase{"directory named like a JPEG", directory("ordner.jpg"), true, std::nullopt},
        HostileCase{"directory named like a BMP", directory("ordner.bmp"), false, std::nullopt},
        HostileCase{"FIFO named like a JPEG", fifo("rohr.jpg"), true, std::nullopt},
        HostileCase{"FIFO named like a BMP", fifo("rohr.bmp"), false, std::nullopt}),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::to_string(info.index); });

class VanishingPictureTest : public GameFixture {};

TEST_F(VanishingPictureTest, FileGoneBetweenScanAndLoadCountsAsUnreadable)
{
    // The folder lists a name whose file is gone by the time it is opened: a link that
    // points nowhere.
    QTemporaryDir folder;
    givePicture(30, 20);
    const QImage previous = parts(game).picture.PictureBitmap.copy();
    const QString gone = folder.filePath(QStringLiteral("weg.jpg"));
    // geloescht.jpg never exists, so the link is listed in the folder but cannot be opened.
    ASSERT_TRUE(QFile::link(folder.filePath(QStringLiteral("geloescht.jpg")), gone));
    parts(game).settings.PictureOrder = 1;
    // The path names the folder but no picture made in it, so nextPicture has to find weg.jpg, the
    // only entry there.
    parts(game).settings.CurrentPicturePath = folder.filePath(PictureFolder::NoPicturePlaceholder);
    const int round = parts(game).scoreboard.Round;

    game.nextPicture();

    EXPECT_EQ(game.settings().CurrentPicturePath, gone);
    EXPECT_EQ(game.scoreboard().Round, round + 1);
    EXPECT_EQ(platform.messages, QStringList{ExpectedTexts::NotAJpeg(gone)});
    EXPECT_EQ(game.picture().PictureBitmap, previous);
    EXPECT_EQ(openSectors(), 1);
}

} // namespace
