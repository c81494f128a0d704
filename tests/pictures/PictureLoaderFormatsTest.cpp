/*
 * Encodes small pictures as PNG, WebP, HEIC, HEIF, AVIF, TIFF and GIF, writes each to a temporary
 * folder and loads it by path through BildLadenNachGbmp. A table of rows drives one test body: a
 * row gives the file name, a function that makes the bytes, the expected message and, if a picture
 * should appear, its size and three colours. Broken, oversized and misnamed files have to keep the
 * previous picture while the round still advances. A second fixture takes a WebP picture through
 * caption and saving, then loads a folder of demo pictures. Expected sizes depend on the window
 * metrics set in the fixture.
 */
#include "EncodedPictures.h"
#include "ExpectedTexts.h"
#include "GameFixture.h"
#include "PictureFixtures.h"
#include "pictures/PictureFolder.h"
#include "pictures/PictureFormat.h"
#include "pictures/Unit3.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>

using namespace EncodedPictures;

// Real files of every format beside JPEG and BMP, made here by each format's own library,
// played through the real load: what the players see and every message they get.
namespace {

// Builds the complete text, because the test compares messages literally. The path goes in exactly
// as it was handed to the load, and a carriage return separates the two sentences.
QString unreadable(const QString& path, const char* format)
{
    return QStringLiteral("Achtung! \"") + path + QStringLiteral("\" ist keine lesbare ") +
           QLatin1String(format) +
           QStringLiteral("-Datei!\rDie Datei ist beschädigt, unvollständig oder in einem "
                          "anderen Format gespeichert, als ihr Name sagt.");
}

QString tooLarge(const QString& path, const char* format)
{
    return QStringLiteral("Achtung! \"") + path + QStringLiteral("\" ist zu groß!\rDie ") +
           QLatin1String(format) +
           QStringLiteral("-Datei enthält mehr Bildpunkte, als das Spiel laden kann.");
}

// The colours at the middle of the upper left and upper right quarters and of the lower
// half of the shown picture.
struct Shown {
    // The size after fitting. The sampling points are derived from it, so the test checks it
    // before it reads a colour.
    QSize size;
    QColor upperLeft, upperRight, lower;
};

// The fitting factor for 64 x 32 is the smaller of 1000 / 64 = 15.625 and 600 / 32 = 18.75, which
// gives 1000 x 500. Three distinct colours on a picture that is not square tell turned and
// mirrored results apart.
const QColor kRed(255, 0, 0), kGreen(0, 255, 0), kBlue(0, 0, 255);
// quarters(64 x 32) upright, fitted to the test window (1000 x 600 for pictures).
const Shown kQuarters{{1000, 500}, kRed, kGreen, kBlue};

// None means an empty message list, not success: a PNG named .bmp gives no message and still keeps
// the previous picture. Whether a picture appears is therefore stated separately, by
// FormatCase::shown.
enum class Message { None, Unreadable, TooLarge, NotAJpeg };

struct FormatCase {
    const char* name;
    const char* file;
    // A function instead of the bytes themselves, so that encoding happens inside the test body
    // and setting up the table encodes nothing.
    std::function<QByteArray()> bytes;
    Message message;
    // Read for Unreadable and TooLarge; rows with another message leave it empty. It follows the
    // file's extension, not its content: PNG bytes in falsch.webp are reported as WebP.
    const char* format;         // as the message names it
    std::optional<Shown> shown; // nothing: the previous picture is kept
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name with a failure. The
// suite numbers its tests instead, as these names hold spaces and commas, which a test name may
// not contain.
void PrintTo(const FormatCase& c, std::ostream* os)
{
    *os << c.name;
}

// The view that rows with an orientation have to arrive at again: storedFor receives this picture
// together with the same number that goes into the file.
QImage upright()
{
    return quarters({64, 32});
}

// The upper half white at half opacity, the lower half blue.
QImage transparentTop()
{
    QImage image(64, 32, QImage::Format_ARGB32);
    // Over black, white at alpha 128 gives 255 * 128 / 255 = 128, the grey in kTransparentTop.
    // Over white it would stay 255, so the expected colour also fixes the background.
    image.fill(qRgba(255, 255, 255, 128));
    for (int y = 16; y < 32; ++y) {
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, qRgba(0, 0, 255, 255));
    }
    return image;
}

// Keeps the first half, so the file begins as its format demands and then breaks off. The division
// rounds down: 101 bytes leave 50.
QByteArray cut(const QByteArray& bytes)
{
    return bytes.left(bytes.size() / 2);
}

// One byte per pixel, so the load has to widen it: the test demands Format_RGB32 for each picture
// that is shown.
QImage grey()
{
    QImage image(64, 32, QImage::Format_Grayscale8);
    image.fill(128);
    return image;
}

class PictureLoaderFormatsTest : public GameFixture,
                                 public testing::WithParamInterface<FormatCase> {
protected:
    PictureLoaderFormatsTest()
    {
        // The picture area is the client area of 1000 x 600. kQuarters, kTransparentTop and kGrey
        // are worked out for it and have to change with these values.
        parts(game).window.OuterWidth = 1010;
        parts(game).window.ClientWidth = 1000;
        parts(game).window.ClientHeight = 600;
        platform.setPrimarySize(QSize(1920, 1080));
        // With 0 the picture is fitted to the window, which includes enlarging it.
        parts(game).settings.PictureSize = 0;
    }

    // The point must lie inside the picture, because the row is indexed without a check. Alpha has
    // to be exactly 255, while each colour channel may differ by up to 24, which leaves room for
    // lossy formats: for 128, the values 104 to 152 pass.
    void expectColour(QPoint at, QColor expected)
    {
        // Read from the row: pixel() of a Format_RGB32 picture would make it opaque.
        const QImage& shown = parts(game).picture.PictureBitmap;
        const QRgb pixel = reinterpret_cast<const QRgb*>(shown.constScanLine(at.y()))[at.x()];
        EXPECT_EQ(qAlpha(pixel), 255) << at.x() << ", " << at.y();
        EXPECT_NEAR(qRed(pixel), expected.red(), 24) << at.x() << ", " << at.y();
        EXPECT_NEAR(qGreen(pixel), expected.green(), 24) << at.x() << ", " << at.y();
        EXPECT_NEAR(qBlue(pixel), expected.blue(), 24) << at.x() << ", " << at.y();
    }

    QTemporaryDir folder;
};

TEST_P(PictureLoaderFormatsTest, ShowsThePictureUprightOrNamesFileAndFormat)
{
    const FormatCase& c = GetParam();
    // At 30 x 20 the earlier picture cannot be mistaken for a loaded one, as the rows that show a
    // picture expect 1000 x 500.
    givePicture(30, 20);
    // A deep copy shares no buffer with PictureBitmap. A shared one would make PictureBitmap
    // detach at its first write and so change what the load works on.
    const QImage previous = parts(game).picture.PictureBitmap.copy();
    const QString path = folder.filePath(QString::fromUtf8(c.file));
    ASSERT_TRUE(PictureFixtures::writeFile(path, c.bytes()));
    const int round = parts(game).scoreboard.Round;

    game.BildLadenNachGbmp(path);

    // These hold for failures too: a broken file still counts as a round, becomes the current path
    // and leaves one sector open.
    EXPECT_EQ(game.scoreboard().Round, round + 1);
    EXPECT_EQ(game.settings().CurrentPicturePath, path);
    EXPECT_EQ(openSectors(), 1);
    // Each branch compares the entire list, so an additional or repeated message fails just as a
    // wrong one does.
    switch (c.message) {
    case Message::None:
        EXPECT_EQ(platform.messages, QStringList());
        break;
    case Message::Unreadable:
        EXPECT_EQ(platform.messages, QStringList{unreadable(path, c.format)});
        break;
    case Message::TooLarge:
        EXPECT_EQ(platform.messages, QStringList{tooLarge(path, c.format)});
        break;
    case Message::NotAJpeg:
        EXPECT_EQ(platform.messages, QStringList{ExpectedTexts::NotAJpeg(path)});
        break;
    }
    if (c.shown) {
        const QImage& shown = game.picture().PictureBitmap;
        // A wrong size has to end the test here, because expectColour would otherwise read outside
        // the picture.
        ASSERT_EQ(shown.size(), c.shown->size);
        EXPECT_EQ(shown.format(), QImage::Format_RGB32);
        EXPECT_EQ(game.picture().PictureWidth, c.shown->size.width());
        EXPECT_EQ(game.picture().PictureHeight, c.shown->size.height());
        const int w = c.shown->size.width(), h = c.shown->size.height();
        // For 1000 x 500 the three points are (250, 125), (750, 125) and (500, 375), far from the
        // borders between the colours, where scaling or compression could mix them.
        expectColour({w / 4, h / 4}, c.shown->upperLeft);
        expectColour({3 * w / 4, h / 4}, c.shown->upperRight);
        expectColour({w / 2, 3 * h / 4}, c.shown->lower);
    } else {
        EXPECT_EQ(game.picture().PictureBitmap, previous);
    }

    // The game goes on: the next picture loads as usual.
    platform.messages.clear();
    // A good PNG after each row shows that a failure leaves nothing behind that blocks later
    // loads. The messages were cleared first, so a text found below belongs to this load.
    const QString next = folder.filePath(QStringLiteral("danach.png"));
    ASSERT_TRUE(PictureFixtures::writeFile(next, png(upright())));
    game.BildLadenNachGbmp(next);
    EXPECT_TRUE(platform.messages.isEmpty());
    ASSERT_EQ(game.picture().PictureBitmap.size(), QSize(1000, 500));
    expectColour({250, 125}, kRed);
}

// Takes the picture as it is to be stored, so callers with an orientation apply storedFor
// themselves. The default 0 lies outside EXIF's range of 1 to 8 and serves the rows without a
// turn.
QByteArray webpWith(const QImage& image, bool lossless, int orientation = 0)
{
    WebPOptions options;
    options.lossless = lossless;
    options.orientation = orientation;
    return webp(image, options);
}

// Unlike webpWith, this applies storedFor itself and starts from upright(), so callers pass just
// the number. Orientation 1 is the untouched view.
QByteArray heifWith(HeifCodec codec, int orientation, int bitDepth = 8)
{
    HeifOptions options;
    options.codec = codec;
    options.orientation = orientation;
    options.bitDepth = bitDepth;
    return heif(storedFor(upright(), orientation), options);
}

// The HEIC file with the size in every image spatial extent box replaced (libheif writes
// one for the coded picture and one for the picture cut from it).
QByteArray claiming(QByteArray heic, quint32 width, quint32 height)
{
    // indexOf finds the box's type field, and the search resumes behind its four letters.
    // Overwriting in place keeps the file's length, so the offsets stored elsewhere in it remain
    // valid.
    for (qsizetype box = heic.indexOf("ispe"); box >= 0; box = heic.indexOf("ispe", box + 4)) {
        for (int i = 0; i < 4; ++i) {
            // Four bytes of type and four of version and flags come before the width, hence 8, and
            // the height follows at 12. Both are stored with the highest byte first: 30000 is
            // 0x7530 and becomes 00 00 75 30.
            heic[box + 8 + i] = char(width >> (24 - 8 * i));
            heic[box + 12 + i] = char(height >> (24 - 8 * i));
        }
    }
    return heic;
}

// Serves as the second frame of the animations. In white it differs from red, green and blue by
// 255 in two channels, so showing the wrong frame fails clearly.
QImage recoloured(QColor colour)
{
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Half-transparent white over black.
const Shown kTransparentTop{{1000, 500}, QColor(128, 128, 128), QColor(128, 128, 128), kBlue};
const Shown kGrey{{1000, 500}, QColor(128, 128, 128), QColor(128, 128, 128), QColor(128, 128, 128)};

// Orientations 5 to 8 swap width and height: upright() is then stored as 32 x 64, and ignoring the
// tag would fit it to 300 x 600, which fails on size. Orientations 2 to 4 keep the size, so the
// colours alone reveal a mistake: 2 exchanges red and green, 3 and 4 bring blue to the top.
INSTANTIATE_TEST_SUITE_P(
    Files, PictureLoaderFormatsTest,
    testing::Values(
        // PNG
        FormatCase{"PNG", "bild.png", [] { return png(upright()); }, Message::None, "", kQuarters},
        FormatCase{"PNG upper case", "BILD.PNG", [] { return png(upright()); }, Message::None, "",
                   kQuarters},
        FormatCase{"PNG small, enlarged", "klein.png",
                   [] {
                       // The factor is 125, the smaller of 1000 / 8 and 600 / 4, so this tiny
                       // picture reaches the same 1000 x 500 as the larger ones.
                       return png(quarters({8, 4}));
                   },
                   Message::None, "", kQuarters},
        FormatCase{"PNG grey", "grau.png", [] { return png(grey()); }, Message::None, "", kGrey},
        FormatCase{"PNG transparent over black", "alpha.png", [] { return png(transparentTop()); },
                   Message::None, "", kTransparentTop},
        FormatCase{"PNG transparent, turned by EXIF", "alpha-gedreht.png",
                   [] { return png(storedFor(transparentTop(), 6), 6); }, Message::None, "",
                   kTransparentTop},
        FormatCase{"PNG 16-bit", "tief.png",
                   [] { return png(upright().convertToFormat(QImage::Format_RGBA64)); },
                   Message::None, "", kQuarters},
        FormatCase{"PNG turned by EXIF", "gedreht.png",
                   [] { return png(storedFor(upright(), 6), 6); }, Message::None, "", kQuarters},
        FormatCase{"PNG upside down by EXIF", "kopfueber.png",
                   [] { return png(storedFor(upright(), 3), 3); }, Message::None, "", kQuarters},
        FormatCase{"PNG mirrored top to bottom by EXIF", "unten.png",
                   [] { return png(storedFor(upright(), 4), 4); }, Message::None, "", kQuarters},
        FormatCase{"PNG with a palette", "palette.png",
                   [] { return png(upright().convertToFormat(QImage::Format_Indexed8)); },
                   Message::None, "", kQuarters},
        FormatCase{"PNG with a palette and a transparent colour", "palette-alpha.png",
                   [] {
                       // Built by hand: Qt's conversion to a palette drops the alpha.
                       QImage image(64, 32, QImage::Format_Indexed8);
                       // Index 0 is the half-transparent white of the upper 16 rows and index 1
                       // the opaque blue below, the same view as transparentTop().
                       image.setColorTable({qRgba(255, 255, 255, 128), qRgb(0, 0, 255)});
                       for (int y = 0; y < 32; ++y)
                           std::memset(image.scanLine(y), y < 16 ? 0 : 1, 64);
                       return png(image);
                   },
                   Message::None, "", kTransparentTop},
        FormatCase{"PNG mirrored by EXIF", "gespiegelt.png",
                   [] { return png(storedFor(upright(), 5), 5); }, Message::None, "", kQuarters},
        FormatCase{"PNG bomb of 50000 x 50000", "bombe.png",
                   [] { return pngClaiming(50000, 50000); }, Message::TooLarge, "PNG",
                   std::nullopt},
        FormatCase{"PNG cut off", "kurz.png",
                   [] {
                       // With a hundred times the pixels of upright(), the kept half reaches past
                       // the header, so the file fails on its missing picture data.
                       return cut(png(quarters({640, 320})));
                   },
                   Message::Unreadable, "PNG", std::nullopt},
        FormatCase{"empty PNG", "leer.png", [] { return QByteArray(); }, Message::Unreadable, "PNG",
                   std::nullopt},
        // WebP
        FormatCase{"WebP lossy", "bild.webp", [] { return webpWith(upright(), false); },
                   Message::None, "", kQuarters},
        FormatCase{"WebP lossless with alpha", "alpha.WEBP",
                   [] { return webpWith(transparentTop(), true); }, Message::None, "",
                   kTransparentTop},
        FormatCase{"WebP lossy with alpha", "alpha-verlustbehaftet.webp",
                   [] { return webpWith(transparentTop(), false); }, Message::None, "",
                   kTransparentTop},
        FormatCase{"WebP lossless with alpha, turned by EXIF", "alpha-gedreht.webp",
                   [] { return webpWith(storedFor(transparentTop(), 6), true, 6); }, Message::None,
                   "", kTransparentTop},
        FormatCase{"WebP turned by EXIF", "gedreht.webp",
                   [] { return webpWith(storedFor(upright(), 8), false, 8); }, Message::None, "",
                   kQuarters},
        FormatCase{"WebP animation shows its first frame", "animiert.webp",
                   [] {
                       return animatedWebp({upright(), recoloured(Qt::white)});
                   },
                   Message::None, "", kQuarters},
        FormatCase{"WebP cut off", "kurz.webp",
                   [] {
                       return cut(webpWith(quarters({640, 320}), false));
                   },
                   Message::Unreadable, "WebP", std::nullopt},
        // HEIC, HEIF and AVIF
        FormatCase{"HEIC", "bild.heic", [] { return heifWith(HeifCodec::Hevc, 1); }, Message::None,
                   "", kQuarters},
        FormatCase{"HEIC turned like a phone's", "telefon.HEIC",
                   [] { return heifWith(HeifCodec::Hevc, 6); }, Message::None, "", kQuarters},
        FormatCase{"HEIF mirrored and turned", "gespiegelt.heif",
                   [] { return heifWith(HeifCodec::Hevc, 7); }, Message::None, "", kQuarters},
        FormatCase{"AVIF 10-bit", "tief.avif", [] { return heifWith(HeifCodec::Av1, 1, 10); },
                   Message::None, "", kQuarters},
        FormatCase{"AVIF turned", "gedreht.avif", [] { return heifWith(HeifCodec::Av1, 8); },
                   Message::None, "", kQuarters},
        FormatCase{"HEIC claiming 30000 x 30000", "riesig.heic",
                   [] { return claiming(heifWith(HeifCodec::Hevc, 1), 30000, 30000); },
                   Message::TooLarge, "HEIC", std::nullopt},
        FormatCase{"HEIC cut off", "kurz.heic", [] { return cut(heifWith(HeifCodec::Hevc, 1)); },
                   Message::Unreadable, "HEIC", std::nullopt},
        FormatCase{"AVIF cut off", "kurz.avif", [] { return cut(heifWith(HeifCodec::Av1, 1)); },
                   Message::Unreadable, "AVIF", std::nullopt},
        // TIFF and GIF
        FormatCase{"TIFF", "bild.tif", [] { return tiff(upright()); }, Message::None, "",
                   kQuarters},
        FormatCase{"TIFF turned by its tag", "gedreht.tiff",
                   [] { return tiff(storedFor(upright(), 6), 6); }, Message::None, "", kQuarters},
        FormatCase{"TIFF mirrored by its tag", "gespiegelt.tif",
                   [] { return tiff(storedFor(upright(), 2), 2); }, Message::None, "", kQuarters},
        FormatCase{"TIFF mirrored top to bottom by its tag", "unten.tif",
                   [] { return tiff(storedFor(upright(), 4), 4); }, Message::None, "", kQuarters},
        FormatCase{"TIFF mirrored and turned by its tag", "gespiegelt-gedreht.tif",
                   [] { return tiff(storedFor(upright(), 7), 7); }, Message::None, "", kQuarters},
        FormatCase{"TIFF transparent over black", "alpha.tif",
                   [] { return tiff(transparentTop()); }, Message::None, "", kTransparentTop},
        FormatCase{"TIFF 16-bit transparent", "alpha-tief.tif",
                   [] { return tiff(transparentTop().convertToFormat(QImage::Format_RGBA64)); },
                   Message::None, "", kTransparentTop},
        FormatCase{"TIFF transparent, turned by its tag", "alpha-gedreht.tif",
                   [] { return tiff(storedFor(transparentTop(), 8), 8); }, Message::None, "",
                   kTransparentTop},
        FormatCase{"TIFF cut off", "kurz.tif",
                   [] {
                       return cut(tiff(quarters({640, 320})));
                   },
                   Message::Unreadable, "TIFF", std::nullopt},
        FormatCase{"GIF animation shows its first frame", "animiert.gif",
                   [] {
                       return animatedGif({upright(), recoloured(Qt::white)});
                   },
                   Message::None, "", kQuarters},
        FormatCase{"GIF cut off", "kurz.gif", [] { return animatedGif({upright()}).left(20); },
                   Message::Unreadable, "GIF", std::nullopt},
        // Wrong extensions
        FormatCase{"PNG named WebP", "falsch.webp", [] { return png(upright()); },
                   Message::Unreadable, "WebP", std::nullopt},
        FormatCase{"WebP named HEIC", "falsch.heic", [] { return webpWith(upright(), false); },
                   Message::Unreadable, "HEIC", std::nullopt},
        FormatCase{"HEIC named PNG", "falsch.png", [] { return heifWith(HeifCodec::Hevc, 1); },
                   Message::Unreadable, "PNG", std::nullopt},
        FormatCase{"PNG named JPEG keeps the JPEG message", "falsch.jpg",
                   [] { return png(upright()); }, Message::NotAJpeg, "", std::nullopt},
        FormatCase{"PNG named BMP stays quiet", "falsch.bmp", [] { return png(upright()); },
                   Message::None, "", std::nullopt}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::to_string(info.index); });

class OtherFormatPlayTest : public GameFixture {
protected:
    QTemporaryDir folder;
};

// The caption file and the cut-out follow the picture's path whatever its format: the
// caption is Bild.jp0 beside Bild.webp, the cut-out a JPEG named after the picture.
TEST_F(OtherFormatPlayTest, CaptionAndCutOutWorkForAWebPPicture)
{
    const QString picture = folder.filePath(QStringLiteral("Bild.webp"));
    ASSERT_TRUE(PictureFixtures::writeFile(picture, webp(upright())));
    // 24 points, blue letters on a yellow box.
    ASSERT_TRUE(PictureFixtures::writeFile(folder.filePath(QStringLiteral("Bild.jp0")),
                                           "#18FF000000FFFF Hallo\r\n"));
    parts(game).settings.NoiseEnabled = false;

    game.BildLadenNachGbmp(picture);
    game.fullView();

    EXPECT_EQ(GameTestAccess::captions(game).CaptionFilePath(),
              folder.filePath(QStringLiteral("Bild.jp0")));
    // The picture holds red, green and blue, so pure yellow points to the caption's box. The exact
    // comparison leaves out blended pixels at the letters' edges, and the limit of 100 is a lower
    // bound, not the size of the box.
    const QImage& scene = game.scene().SceneBitmap();
    int yellow = 0;
    for (int y = 0; y < scene.height(); ++y) {
        for (int x = 0; x < scene.width(); ++x)
            yellow += scene.pixel(x, y) == qRgb(255, 255, 0) ? 1 : 0;
    }
    EXPECT_GT(yellow, 100);

    TForm3 window(game);
    // The answer has to be queued before the click, because the save request takes it while the
    // click is being handled.
    platform.saveAnswers.push_back(folder.filePath(QStringLiteral("Bild_17.jpg")));
    window.BSpeichernClick();
    // Ends the test if nothing was requested, since front() of an empty container is undefined.
    ASSERT_EQ(platform.saveRequests.size(), 1u);
    EXPECT_EQ(platform.saveRequests.front().fileName, QStringLiteral("Bild_17.jpg"));
    // The name is in lower case here, unlike in the answer. Where file names are case-sensitive,
    // this passes only if the picture was saved in lower case. Format and size come from the
    // file's header, without decoding the pixels.
    QImageReader written(folder.filePath(QStringLiteral("bild_17.jpg")));
    EXPECT_EQ(written.format(), "jpeg");
    EXPECT_EQ(written.size(), scene.size());
}

// The demo folder holds a picture of every format; each is shown without a message.
TEST_F(OtherFormatPlayTest, EveryDemoPictureIsShown)
{
    QStringList formats;
    for (const QString& path :
         PictureFolder::ScanPictureFolder(QStringLiteral(QUIBLET_DEMO_PICTURES))) {
        SCOPED_TRACE(path.toStdString());
        // Collects the name for each file, so the comparison after the loop shows which formats
        // the folder covers.
        formats << PictureFormats::DisplayName(PictureFormats::FromPath(path), path);
        // A failed load keeps the earlier picture. Without this reset, the picture of the previous
        // file would satisfy the check for a non-null bitmap.
        parts(game).picture.PictureBitmap = QImage();
        game.BildLadenNachGbmp(path);
        EXPECT_TRUE(platform.messages.isEmpty());
        EXPECT_FALSE(game.picture().PictureBitmap.isNull());
        // Keeps a message about one file from failing the files after it.
        platform.messages.clear();
    }
    // Several files may share a format and the folder's order should not matter, so the names are
    // reduced and sorted before comparing. An empty folder gives an empty list and fails instead
    // of passing unnoticed.
    formats.removeDuplicates();
    formats.sort();
    EXPECT_EQ(formats, (QStringList{"AVIF", "BMP", "GIF", "HEIC", "JPG", "PNG", "TIFF", "WebP"}));
}

} // namespace
