/*
 * Loads generated BMP and JPEG files through BildLadenNachGbmp and also calls the steps behind it
 * on their own: FitFactor, ScalePicture and CenterPicture. In a full load the path selects a
 * reader, the decoded picture is scaled into PictureBitmap, and Image1 receives its centred
 * position. The tests check the pixels as well as the sizes, using a pattern whose colours give
 * away the source column and row. A failed load has to keep the earlier picture and its
 * dimensions, yet still advance the round. Window metrics and PictureSize are shared state that a
 * test sets before it loads.
 */
#include "pictures/PictureLoader.h"

#include "ExpectedTexts.h"
#include "GameFixture.h"
#include "PictureFixtures.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace PictureFixtures;

namespace {

// Every pixel different from its neighbours, so that a wrong row or column shows.
QImage pattern(int width, int height)
{
    // Red is the column and green the row, both modulo 256, so a shown pixel tells where it came
    // from. This is unique up to 256 x 256; beyond that the pattern repeats, and column 300 looks
    // like column 44.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (7 * x + 3 * y) % 256));
    }
    return image;
}

QImage plain(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Encodes in memory, so tests can alter the bytes or store them under a misleading name. BMP keeps
// the pixels exactly, which allows comparing with the source for equality.
QByteArray encoded(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

class PictureLoaderTest : public GameFixture {
protected:
    PictureLoaderTest()
    {
        // PictureSize is not set here: tests that fit to the window rely on its starting value,
        // the others set it to 1.
        parts(game).window.OuterWidth = 1010;
        parts(game).window.ClientWidth = 1000;
        parts(game).window.ClientHeight = 600;
        platform.setPrimarySize(QSize(1920, 1080));
    }

    // Writes a file under the temporary folder, creating the folders on its way.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = folder.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        // An ASSERT would not compile here, as it returns without a value and this method returns
        // the path.
        EXPECT_TRUE(writeFile(path, bytes));
        return path;
    }

    // Where Image1 stands when no new picture was placed: with the metrics above, (0, 24) and 1000
    // x 566. A successful load replaces it by the centred rectangle.
    QRect workingBounds() const
    {
        return QRect(0, 24, game.window().OuterWidth - 10, game.window().ClientHeight - 34);
    }

    // The game as after a successful load, with every piece open, so that a reset shows.
    void loadFirstPicture()
    {
        // 1 shows pictures at their original size, so 30 x 20 stays 30 x 20. The setting remains
        // for later loads in the same test.
        parts(game).settings.PictureSize = 1;
        game.BildLadenNachGbmp(write("erstes.bmp", encoded(pattern(30, 20), "BMP")));
        ASSERT_EQ(game.picture().PictureBitmap.size(), QSize(30, 20));
        // Afterwards no piece counts as covered, a state that coverWasReset rejects, so a load
        // that forgets to reset the cover is noticed.
        parts(game).revealState.setAll(0);
    }

    // Expects exactly one open sector and the oval covered again, as at the start of a round.
    bool coverWasReset() const
    {
        return openSectors() == 1 && game.revealState().Covered[CoverTile::Oval] == 1;
    }

    QTemporaryDir folder;
};

TEST_F(PictureLoaderTest, ChoosesTheReaderByTheWholePath)
{
    const QImage picture = plain(16, 8, QColor(40, 160, 220));
    const QByteArray jpeg = jpegFromImage(picture);
    const QByteArray bmp = encoded(picture, "BMP");
    // An 8-bit BMP with a colour table has to arrive as Format_RGB32 like the others.
    const QByteArray indexedBmp = encoded(picture.convertToFormat(QImage::Format_Indexed8), "BMP");
    // Bytes, name and outcome vary independently. BMP data in Urlaub.jpg/bild.bmp is refused with
    // the JPEG message because the folder's name counts as well, and bild.jp0 is treated as a JPEG
    // too. JPEG data named .bmp fails without a message.
    const struct {
        const char* name;
        QByteArray content;
        bool loads;
        bool message;
    } cases[] = {
        {"FOTO.JPG", jpeg, true, false},
        {"foto.jpeg", jpeg, true, false},
        {"bild.BMP", bmp, true, false},
        {"Bild8.Bmp", indexedBmp, true, false},
        {"bild.bmp.JPG", jpeg, true, false},
        {"Urlaub.jpg/bild.bmp", bmp, false, true},
        {"bild.jp0", QByteArray("14\r\nHallo\r\n"), false, true},
        {"fehlt.jpg", QByteArray(), false, true},
        {"jpeg-daten.bmp", jpeg, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadFirstPicture();
        const QImage previous = parts(game).picture.PictureBitmap.copy();
        // Empty content stands for a file that does not exist: the path is built but nothing is
        // written.
        const QString path =
            c.content.isEmpty() ? folder.filePath(c.name) : write(c.name, c.content);
        platform.messages.clear();
        // Read after loadFirstPicture, which advances the round itself.
        const int round = parts(game).scoreboard.Round;

        game.BildLadenNachGbmp(path);

        EXPECT_EQ(game.scoreboard().Round, round + 1);
        EXPECT_TRUE(game.shownList().text().endsWith(path));
        EXPECT_EQ(game.settings().CurrentPicturePath, path);
        EXPECT_TRUE(coverWasReset());
        if (c.message)
            EXPECT_EQ(platform.messages, QStringList{ExpectedTexts::NotAJpeg(path)});
        else
            EXPECT_TRUE(platform.messages.isEmpty());
        if (c.loads) {
            ASSERT_EQ(game.picture().PictureBitmap.size(), QSize(16, 8));
            const QRgb pixel = parts(game).picture.PictureBitmap.pixel(5, 3);
            // JPEG and BMP rows share this check, so it allows the small deviations of lossy
            // compression.
            EXPECT_NEAR(qRed(pixel), 40, 2);
            EXPECT_NEAR(qGreen(pixel), 160, 2);
            EXPECT_NEAR(qBlue(pixel), 220, 2);
        } else {
            EXPECT_EQ(game.picture().PictureBitmap, previous);
            // Image1 has already been set to the working area when reading fails, so it no longer
            // describes the picture that is kept.
            EXPECT_EQ(game.picture().Image1, workingBounds());
        }
        EXPECT_EQ(game.picture().PictureBitmap.format(), QImage::Format_RGB32);
    }
}

TEST_F(PictureLoaderTest, OtherFileTypeOnlyStartsTheRound)
{
    loadFirstPicture();
    const QImage previous = parts(game).picture.PictureBitmap.copy();
    const RevealState reveal = parts(game).revealState;
    // The content is a valid PNG, so the extension alone can be the reason that nothing is loaded.
    const QString path = write("bild.xcf", encoded(plain(8, 8, Qt::red), "PNG"));

    game.BildLadenNachGbmp(path);

    EXPECT_TRUE(platform.messages.isEmpty());
    EXPECT_EQ(game.scoreboard().Round, 2);
    EXPECT_EQ(game.scoreboard().RemainingPoints, 16);
    EXPECT_TRUE(game.shownList().text().endsWith(path));
    EXPECT_EQ(game.settings().CurrentPicturePath, path);
    EXPECT_EQ(game.picture().Image1, workingBounds());
    EXPECT_EQ(game.picture().PictureBitmap, previous);
    EXPECT_EQ(game.picture().PictureWidth, 30);
    EXPECT_EQ(game.picture().PictureHeight, 20);
    // Unlike a failed BMP or JPEG load, an unknown type leaves the cover as it was, here with all
    // pieces open.
    EXPECT_EQ(game.revealState().Covered, reveal.Covered);
}

TEST_F(PictureLoaderTest, FailedLoadKeepsThePreviousPictureUnderAFreshCover)
{
    // A fixed formula gives the same bytes in each run. They begin with 0 and 138 instead of the
    // letters BM, so they are not recognised as a bitmap.
    QByteArray noise(4000, '\0');
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919) % 251);
    const QByteArray jpeg = jpegFromImage(pattern(64, 64));
    // The claimed sizes need no matching data: 60000 x 60000 still fits JPEG's 16-bit fields but
    // means 3.6 billion pixels. 16385 x 16384 is one column more than 2^28 pixels. The 300 x 200
    // header has a harmless size and fails for lack of data.
    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"riesig.jpg", withFrameSize(jpeg, 60000, 60000)},
        {"riesig.bmp", bitmapHeaderClaiming(60000, 60000)},
        {"knapp-zu-gross.bmp", bitmapHeaderClaiming(16385, 16384)},
        {"kaputt.bmp", noise},
        {"kopf-ohne-daten.bmp", bitmapHeaderClaiming(300, 200)},
        {"leer.bmp", QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        loadFirstPicture();
        const QImage previous = parts(game).picture.PictureBitmap.copy();
        // Equal pixels could also come from a new bitmap with the same content. The address shows
        // that the failed load did not replace the buffer.
        const uchar* buffer = parts(game).picture.PictureBitmap.constBits();
        platform.messages.clear();
        // Empty content is written out here, so leer.bmp exists with no bytes, unlike the absent
        // file in ChoosesTheReaderByTheWholePath.
        const QString path = write(c.name, c.content);

        game.BildLadenNachGbmp(path);

        EXPECT_TRUE(platform.messages.isEmpty());
        EXPECT_EQ(game.picture().PictureBitmap, previous);
        EXPECT_EQ(game.picture().PictureBitmap.constBits(), buffer);
        EXPECT_EQ(game.picture().PictureWidth, 30);
        EXPECT_EQ(game.picture().PictureHeight, 20);
        EXPECT_EQ(game.picture().Image1, workingBounds());
        EXPECT_TRUE(coverWasReset());
        EXPECT_EQ(game.settings().CurrentPicturePath, path);
    }
}

TEST_F(PictureLoaderTest, FitsThePictureIntoTheWindowAndCentresIt)
{
    // The factor is the smaller of 1000 / 400 = 2.5 and 600 / 300 = 2. The 200 pixels left over in
    // width are halved, which puts the left edge at 100.
    const QImage source = pattern(400, 300);
    game.BildLadenNachGbmp(write("bild.bmp", encoded(source, "BMP")));

    ASSERT_EQ(game.picture().PictureWidth, 800);
    ASSERT_EQ(game.picture().PictureHeight, 600);
    EXPECT_EQ(game.picture().Image1, QRect(100, 0, 800, 600));
    const QImage& shown = parts(game).picture.PictureBitmap;
    ASSERT_EQ(shown.size(), QSize(800, 600));
    // Nearest neighbour at factor 2: every source pixel becomes a 2 x 2 block, unmixed.
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            // Stops at the first difference, so one shifted row does not produce up to 480000
            // failures.
            if (shown.pixel(x, y) != source.pixel(x / 2, y / 2))
                FAIL() << "pixel " << x << ", " << y;
        }
    }
}

TEST_F(PictureLoaderTest, TurnsAnExifRotatedPictureBeforeFitting)
{
    // Stored 40 x 20, red left and blue right; orientation 6 shows it 20 x 40 with red at
    // the top. Upright it fits by its height (600 / 40), stored it would fit by its width.
    QImage stored = plain(40, 20, Qt::blue);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x)
            stored.setPixel(x, y, qRgb(255, 0, 0));
    }
    JpegOptions options;
    options.app1 = exifWithOrientation(6, false);
    game.BildLadenNachGbmp(write("hochkant.jpg", jpegFromImage(stored, options)));

    // Upright the factor is 600 / 40 = 15, giving 300 x 600. Fitting before turning would use 1000
    // / 40 = 25 and end at another size.
    ASSERT_EQ(game.picture().PictureBitmap.size(), QSize(300, 600));
    // The halves meet at y = 300, so both points lie well inside one colour. The limit of 240
    // allows for JPEG's losses.
    EXPECT_GT(qRed(game.picture().PictureBitmap.pixel(150, 100)), 240);
    EXPECT_GT(qBlue(game.picture().PictureBitmap.pixel(150, 500)), 240);
}

TEST_F(PictureLoaderTest, OriginalSizeMayReachBeyondThePictureArea)
{
    // A tenth of a 3000 x 2000 picture in a picture area of 1920 x 1080.
    parts(game).settings.PictureSize = 1;
    // Centring gives (192 - 300) / 2 = -54 and (108 - 200) / 2 = -46. The negative corner is kept,
    // and the bitmap is not cropped to the area.
    parts(game).window.ClientWidth = 192;
    parts(game).window.ClientHeight = 108;
    const QImage source = pattern(300, 200);
    game.BildLadenNachGbmp(write("gross.bmp", encoded(source, "BMP")));

    EXPECT_EQ(game.picture().Image1, QRect(-54, -46, 300, 200));
    EXPECT_EQ(game.picture().PictureBitmap, source);
}

TEST_F(PictureLoaderTest, LoadsOneSizeAfterAnotherAtOriginalSize)
{
    // Pictures of one size reuse their buffers from load to load; each must still show.
    parts(game).settings.PictureSize = 1;
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    for (const QColor& colour : colours) {
        SCOPED_TRACE(colour.name().toStdString());
        QImage source = pattern(40, 30);
        // The pictures differ in this one pixel, which is black in the pattern. A load that left
        // the previous buffer unchanged would therefore still be caught.
        source.setPixel(0, 0, colour.rgb());
        game.BildLadenNachGbmp(write("bild.bmp", encoded(source, "BMP")));
        EXPECT_EQ(game.picture().PictureBitmap, source);
    }
    // A failed load in between changes nothing.
    const QImage shown = parts(game).picture.PictureBitmap.copy();
    // The header promises the same 40 x 30 as the pictures before, so a reused buffer could be
    // damaged by the failure. The load after it must work normally.
    game.BildLadenNachGbmp(write("kaputt.bmp", bitmapHeaderClaiming(40, 30)));
    EXPECT_EQ(game.picture().PictureBitmap, shown);
    game.BildLadenNachGbmp(write("bild.bmp", encoded(pattern(40, 30), "BMP")));
    EXPECT_EQ(game.picture().PictureBitmap, pattern(40, 30));
}

TEST_F(PictureLoaderTest, RefillsPictureBitmapOfTheSameSize)
{
    // PictureBitmap on a buffer of our own shows whether loading wrote into it.
    std::vector<QRgb> buffer(800 * 600, 0);
    // QImage neither copies nor frees memory passed in like this, so the vector has to live as
    // long as the picture is used. The size must equal the fitted result, 400 x 300 times 2, for
    // the buffer to be reused.
    parts(game).picture.PictureBitmap =
        QImage(reinterpret_cast<uchar*>(buffer.data()), 800, 600, QImage::Format_RGB32);
    game.BildLadenNachGbmp(write("bild.bmp", encoded(pattern(400, 300), "BMP")));

    EXPECT_EQ(game.picture().PictureBitmap.constBits(), reinterpret_cast<uchar*>(buffer.data()));
    // Index 301 * 800 + 401 is the shown pixel (401, 301), which comes from source pixel (200,
    // 150) at factor 2. The OR takes the alpha byte out of the comparison, since pixel() reports
    // RGB32 as opaque.
    EXPECT_EQ(buffer[301 * 800 + 401] | 0xff000000u, pattern(400, 300).pixel(200, 150));
}

struct FitCase {
    QSize picture;
    int clientWidth, clientHeight;
    double factor;
};

void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.picture.width() << "x" << c.picture.height() << " in " << c.clientWidth << " x "
        << c.clientHeight;
}

class FitFactorTest : public testing::TestWithParam<FitCase> {};

// Each row makes one direction decide: for 4000 x 3000 in 657 x 321 the ratios are 0.16425 and
// 0.107, so the height wins. The last row has a factor without a finite binary form, which
// EXPECT_DOUBLE_EQ accepts within a few rounding steps.
TEST_P(FitFactorTest, TakesTheSmallerRatio)
{
    const FitCase& c = GetParam();
    MainWindowMetrics window;
    window.OuterWidth = c.clientWidth + 10;
    window.ClientWidth = c.clientWidth;
    window.ClientHeight = c.clientHeight;
    EXPECT_DOUBLE_EQ(PictureLoader::FitFactor(c.picture, window), c.factor);
}

INSTANTIATE_TEST_SUITE_P(Examples, FitFactorTest,
                         testing::Values(FitCase{{400, 300}, 1000, 600, 2.0},
                                         FitCase{{2000, 300}, 1000, 600, 0.5},
                                         FitCase{{300, 1200}, 1000, 600, 0.5},
                                         FitCase{{4000, 3000}, 657, 321, 0.107},
                                         FitCase{{3, 7}, 1000, 1024, 1024.0 / 7}));

struct ScaleCase {
    QSize source;
    double factor;
    QSize shown;
};

void PrintTo(const ScaleCase& c, std::ostream* os)
{
    *os << c.source.width() << "x" << c.source.height() << " times " << c.factor;
}

class ScalePictureTest : public GameFixture, public testing::WithParamInterface<ScaleCase> {};

TEST_P(ScalePictureTest, RoundsHalfToEvenAndSamplesWithoutMixing)
{
    const ScaleCase& c = GetParam();
    const QImage source = pattern(c.source.width(), c.source.height());
    // ScalePicture keeps the upper left corner and replaces the size, so (0, 24) has to survive.
    // Moving the picture is left to CenterPicture.
    parts(game).picture.Image1 = QRect(0, 24, 990, 590);
    ASSERT_TRUE(GameTestAccess::loader(game).ScalePicture(source, c.factor));

    const QImage& shown = parts(game).picture.PictureBitmap;
    ASSERT_EQ(shown.size(), c.shown);
    EXPECT_EQ(shown.format(), QImage::Format_RGB32);
    EXPECT_EQ(game.picture().PictureWidth, c.shown.width());
    EXPECT_EQ(game.picture().PictureHeight, c.shown.height());
    EXPECT_EQ(game.picture().Image1, QRect(QPoint(0, 24), c.shown));
    // The pattern's red and green are the source column and row: each shown pixel must be
    // one source pixel, the columns and rows in order and none further than a step away.
    const double step = 1.0 / c.factor;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb pixel = shown.pixel(x, y);
            // Reading positions from the colours works because no source here is wider or higher
            // than 256.
            const int column = qRed(pixel), row = qGreen(pixel);
            ASSERT_EQ(pixel, source.pixel(column, row)) << x << ", " << y;
            // Compares pixel centres in source units. At factor 0.5 the first shown column has its
            // centre at 1.0 and the tolerance is 1.5: source columns 0 to 2 pass, and column 3,
            // centred at 3.5, fails.
            ASSERT_LE(std::abs((x + 0.5) * step - (column + 0.5)), step / 2 + 0.5);
            ASSERT_LE(std::abs((y + 0.5) * step - (row + 0.5)), step / 2 + 0.5);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ScalePictureTest,
    testing::Values(ScaleCase{{5, 5}, 0.5, {2, 2}}, ScaleCase{{7, 3}, 0.5, {4, 2}},
                    ScaleCase{{9, 11}, 0.5, {4, 6}}, ScaleCase{{3, 1}, 1.5, {4, 2}},
                    ScaleCase{{40, 30}, 1.0, {40, 30}}, ScaleCase{{10, 4}, 2.25, {22, 9}},
                    ScaleCase{{200, 100}, 0.3, {60, 30}}));

TEST_F(PictureLoaderTest, ScalingToNothingFailsAndKeepsThePicture)
{
    givePicture(30, 20);
    const QImage previous = parts(game).picture.PictureBitmap.copy();
    const QRect image1 = parts(game).picture.Image1;
    // 0.01 rounds 40 x 30 down to 0 x 0, and 1e12 exceeds the range of int. NaN makes ordinary
    // comparisons false, so a plain test for too small a size would let it through.
    for (double factor : {0.01, 0.0, -1.0, std::nan(""), 1e12}) {
        SCOPED_TRACE(factor);
        EXPECT_FALSE(GameTestAccess::loader(game).ScalePicture(pattern(40, 30), factor));
        EXPECT_EQ(game.picture().PictureBitmap, previous);
        EXPECT_EQ(game.picture().PictureWidth, 30);
        EXPECT_EQ(game.picture().PictureHeight, 20);
        // A direct failure leaves Image1 alone, in contrast to a failed load through
        // BildLadenNachGbmp.
        EXPECT_EQ(game.picture().Image1, image1);
    }
}

TEST_F(PictureLoaderTest, CentresInThePictureAreaTruncatingTowardZero)
{
    // Odd differences show the rounding: (1001 - 800) / 2 = 100.5 becomes 100, and (191 - 300) / 2
    // = -54.5 becomes -54. Rounding down would give -55 there.
    const struct {
        QSize area, picture;
        QPoint topLeft;
    } cases[] = {
        {{1001, 800}, {800, 600}, {100, 100}},
        {{1920, 1080}, {3000, 2000}, {-540, -460}},
        {{191, 101}, {300, 200}, {-54, -49}},
        {{800, 600}, {800, 600}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area.width());
        parts(game).window.ClientWidth = c.area.width();
        parts(game).window.ClientHeight = c.area.height();
        parts(game).picture.Image1 = QRect(QPoint(0, 24), c.picture);
        GameTestAccess::loader(game).CenterPicture();
        EXPECT_EQ(game.picture().Image1, QRect(c.topLeft, c.picture));
    }
}

} // namespace

namespace {

// The quiz master's laptop is the primary display; a second screen of another size lies
// somewhere beside it and holds the main window, maximised there.
struct SecondScreenCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and has
    // to be unique in the suite.
    const char* name;
    QRect second;
    QSize picture;
    QSize shown;
    QPoint topLeft;
};

void PrintTo(const SecondScreenCase& c, std::ostream* os)
{
    *os << c.name;
}

class SecondScreenTest : public GameFixture,
                         public testing::WithParamInterface<SecondScreenCase> {};

TEST_P(SecondScreenTest, FitsAndCentresInThePictureAreaOnItsScreen)
{
    const SecondScreenCase& c = GetParam();
    platform.setPrimarySize(QSize(1280, 800));
    // Keeps the primary display at index 0, so the added screen gets index 1, the number given to
    // mainWindowScreen.
    platform.screenList.resize(1);
    platform.screenList.push_back(FakePlatform::plainScreen(c.second));
    platform.mainWindowScreen = 1;
    // Maximised without a frame; the client area lies under a menu bar of 24 pixels.
    parts(game).window.OuterWidth = c.second.width();
    parts(game).window.ClientWidth = c.second.width();
    parts(game).window.ClientHeight = c.second.height() - 24;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bild.bmp"));
    ASSERT_TRUE(writeFile(path, encoded(pattern(c.picture.width(), c.picture.height()), "BMP")));

    game.BildLadenNachGbmp(path);

    EXPECT_EQ(game.picture().PictureBitmap.size(), c.shown);
    EXPECT_EQ(game.picture().Image1, QRect(c.topLeft, c.shown));
    EXPECT_EQ(game.picture().Screen.geometry, c.second);
}

// On the 1024 x 768 screen the area is 1024 x 744: the factor 744 / 300 = 2.48 gives 992 x 744,
// and (1024 - 992) / 2 = 16 is the left edge. Positions are relative to the picture area, so the
// screen's own offset does not appear in them.
INSTANTIATE_TEST_SUITE_P(
    Screens, SecondScreenTest,
    testing::Values(
        // Right of the laptop, larger: 4:3 fits by the height (1056), centred in 1920.
        SecondScreenCase{
            "LargerToTheRight", {1280, 0, 1920, 1080}, {400, 300}, {1408, 1056}, {256, 0}},
        // Wide picture: fits by the width; centred in the area's height.
        SecondScreenCase{
            "WideOnLargerToTheRight", {1280, 0, 1920, 1080}, {800, 200}, {1920, 480}, {0, 288}},
        // Left of the laptop at negative coordinates: only the size counts.
        SecondScreenCase{
            "SmallerToTheLeft", {-1024, 100, 1024, 768}, {400, 300}, {992, 744}, {16, 0}},
        // Above it, larger than the primary display in both ways.
        SecondScreenCase{
            "FourKAbove", {0, -2160, 3840, 2160}, {1000, 1000}, {2136, 2136}, {852, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
