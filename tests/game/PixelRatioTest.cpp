// On a screen with more device pixels than window pixels (a 4K screen at 200 %), the picture
// is made in device pixels and the scene keeps the layout it has at a ratio of 1.
#include "FakePlatform.h"
#include "GameTestAccess.h"
#include "ScratchFolder.h"
#include "SeededGame.h"
#include "game/Game.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

const QRect Desktop(0, 0, 1920, 1080);

// A picture of 100 x 75 in blocks of colour, so that stretching it by a whole factor gives
// the same picture at either size.
QImage blockPicture()
{
    QImage picture(100, 75, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(40 + (x / 10) * 20, 60 + (y / 15) * 30, 200));
    return picture;
}

// A game on one screen of the given ratio, its window 800 x 600 for the picture (the
// 100 x 75 picture fits at a factor of 8).
struct Player : SeededGame {
    explicit Player(double ratio) : SeededGame(2024)
    {
        platform.screenList = {FakePlatform::plainScreen(Desktop, ratio)};
        parts(game).window.OuterWidth = 810;
        parts(game).window.ClientWidth = 800;
        parts(game).window.ClientHeight = 600;
    }
};

int blackPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += (line[x] & 0xFFFFFF) == 0 ? 1 : 0;
    }
    return count;
}

// The share of device pixels of the larger scene that differ from the pixel of the smaller
// one at the same place on the screen.
double differingShare(const QImage& small, const QImage& large, int ratio)
{
    long long differing = 0;
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x)
            differing += large.pixel(x, y) != small.pixel(x / ratio, y / ratio) ? 1 : 0;
    return double(differing) / (double(large.width()) * large.height());
}

class PixelRatioTest : public testing::Test {
protected:
    PixelRatioTest()
    {
        EXPECT_TRUE(blockPicture().save(bitmap, "BMP"));
        EXPECT_TRUE(blockPicture().save(jpeg, "JPG", 100));
    }

    ScratchFolder folder;
    QString bitmap = folder.pathOf(QStringLiteral("bild.bmp"));
    QString jpeg = folder.pathOf(QStringLiteral("foto.jpg"));
};

struct FitCase {
    const char* name;
    double ratio;
    bool fit;
    bool fromJpeg;
    QSize picture; // in device pixels
    QRect image1;  // in window pixels
};

void PrintTo(const FitCase& c, std::ostream* os)
{
    *os << c.name;
}

class PixelRatioFitTest : public PixelRatioTest, public testing::WithParamInterface<FitCase> {};

TEST_P(PixelRatioFitTest, ThePictureIsMadeInDevicePixelsAndItsAreaInWindowPixels)
{
    const FitCase& c = GetParam();
    Player player(c.ratio);
    parts(player.game).settings.PictureSize = c.fit ? 0 : 1;

    player.game.BildLadenNachGbmp(c.fromJpeg ? jpeg : bitmap);

    const QImage& picture = parts(player.game).picture.PictureBitmap;
    EXPECT_EQ(picture.size(), c.picture);
    EXPECT_EQ(picture.devicePixelRatio(), c.ratio);
    EXPECT_EQ(QSize(player.game.picture().PictureWidth, player.game.picture().PictureHeight),
              c.picture);
    EXPECT_EQ(player.game.picture().Image1, c.image1);
    // The scene is drawn 1:1 on the device pixels: it covers the picture area exactly.
    EXPECT_EQ(player.game.scene().SceneBitmap().size(), c.picture);
    EXPECT_EQ(player.game.scene().SceneBitmap().devicePixelRatio(), c.ratio);
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, PixelRatioFitTest,
    testing::Values(
        // Fitted: 800 x 600 window pixels, filling the 800 x 600 picture area.
        FitCase{"FitAtOne", 1.0, true, false, {800, 600}, {0, 0, 800, 600}},
        FitCase{"FitAtTwo", 2.0, true, false, {1600, 1200}, {0, 0, 800, 600}},
        FitCase{"FitAtOneAndAHalf", 1.5, true, false, {1200, 900}, {0, 0, 800, 600}},
        FitCase{"FitAtOneAndAQuarter", 1.25, true, false, {1000, 750}, {0, 0, 800, 600}},
        FitCase{"JpegFitAtTwo", 2.0, true, true, {1600, 1200}, {0, 0, 800, 600}},
        // Original size keeps its share of the screen: 100 x 75 window pixels.
        FitCase{"OriginalAtTwo", 2.0, false, false, {200, 150}, {350, 262, 100, 75}},
        // 112.5 rows round to the even 112, which take 74.7 window pixels: the area
        // reaches to the last device pixel.
        FitCase{"OriginalAtOneAndAHalf", 1.5, false, false, {150, 112}, {350, 262, 100, 75}},
        // 133 columns take 99.75 window pixels: the area rounds up to hold the last one.
        FitCase{"OriginalAtFourThirds", 4.0 / 3.0, false, false, {133, 100}, {350, 262, 100, 75}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PixelRatioTest, AtRatioTwoTheSceneHasTheLayoutOfRatioOneInTwiceThePixels)
{
    folder.addFile(QStringLiteral("bild.jp0"), "#300000FFFF0000 Wer ist das?\r\n");
    Player one(1.0), two(2.0);
    for (Player* player : {&one, &two}) {
        parts(player->game).settings.NoiseLevel = 3;
        player->game.BildLadenNachGbmp(bitmap);
        for (int step = 0; step < 4; ++step)
            player->game.uncoverStep();
    }
    const QImage& small = one.game.scene().SceneBitmap();
    const QImage& large = two.game.scene().SceneBitmap();
    ASSERT_EQ(large.size(), small.size() * 2);
    EXPECT_EQ(two.game.picture().Image1, one.game.picture().Image1);
    EXPECT_EQ(two.game.revealState().Covered, one.game.revealState().Covered);
    EXPECT_EQ(two.game.scene().FillColor(), one.game.scene().FillColor());
    // Covers and squares lie at the same places: only pixels along their edges differ.
    EXPECT_LT(differingShare(small, large, 2), 0.02);
    // Outlines and the squares' edges are twice as wide, so four times the black pixels.
    const double black = double(blackPixels(large)) / blackPixels(small);
    EXPECT_GT(black, 3.6);
    EXPECT_LT(black, 4.4);

    // The full view with its caption: the caption's box and letters are twice as large.
    for (Player* player : {&one, &two})
        player->game.fullView();
    EXPECT_TRUE(two.game.revealState().FullView);
    EXPECT_LT(differingShare(one.game.scene().SceneBitmap(), two.game.scene().SceneBitmap(), 2),
              0.01);
    auto boxOf = [](const QImage& scene) {
        QRect box;
        for (int y = 0; y < scene.height(); ++y)
            for (int x = 0; x < scene.width(); ++x)
                if (scene.pixel(x, y) == qRgb(0, 0, 255))
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    const QRect smallBox = boxOf(one.game.scene().SceneBitmap());
    ASSERT_FALSE(smallBox.isEmpty());
    const QRect largeBox = boxOf(two.game.scene().SceneBitmap());
    EXPECT_EQ(largeBox.topLeft(), smallBox.topLeft() * 2);
    EXPECT_NEAR(largeBox.width(), 2 * smallBox.width(), 4);
    EXPECT_NEAR(largeBox.height(), 2 * smallBox.height(), 4);
}

class PixelRatioCoverTest : public PixelRatioTest, public testing::WithParamInterface<double> {};

TEST_P(PixelRatioCoverTest, TheCoversLeaveNoGapAtAnyRatio)
{
    Player player(GetParam());
    QImage magenta(blockPicture().size(), QImage::Format_RGB32);
    magenta.fill(Qt::magenta);
    ASSERT_TRUE(magenta.save(bitmap, "BMP"));
    parts(player.game).settings.NoiseEnabled = false;
    player.game.BildLadenNachGbmp(bitmap);

    parts(player.game).revealState.setAll(1);
    GameTestAccess::ComposeScene(player.game, false);

    // Without interference the covers are black: no pixel of the picture shows between them.
    const QImage& scene = player.game.scene().SceneBitmap();
    ASSERT_FALSE(scene.isNull());
    EXPECT_EQ(blackPixels(scene), scene.width() * scene.height());
}

INSTANTIATE_TEST_SUITE_P(Ratios, PixelRatioCoverTest, testing::Values(1.0, 1.25, 1.5, 2.0, 3.0));

TEST_F(PixelRatioTest, MovingToAScreenOfAnotherRatioMakesThePictureAgainForIt)
{
    Player moved(1.0), there(2.0);
    moved.game.BildLadenNachGbmp(bitmap);
    there.game.BildLadenNachGbmp(bitmap);
    moved.game.uncoverStep();
    there.game.uncoverStep();

    moved.platform.screenList.front().pixelRatio = 2.0;
    EXPECT_TRUE(moved.game.followScreen());

    EXPECT_EQ(moved.game.picture().PictureBitmap, there.game.picture().PictureBitmap);
    EXPECT_EQ(moved.game.picture().Image1, there.game.picture().Image1);
    EXPECT_EQ(moved.game.scene().SceneBitmap().size(), QSize(1600, 1200));
    // The game goes on as on the other screen.
    moved.game.uncoverStep();
    there.game.uncoverStep();
    EXPECT_EQ(moved.game.revealState().Covered, there.game.revealState().Covered);
    EXPECT_EQ(moved.game.scene().SceneBitmap(), there.game.scene().SceneBitmap());
}

} // namespace
