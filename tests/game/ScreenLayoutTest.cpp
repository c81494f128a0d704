
/*
 * These tests check what Game::followScreen does once the window's screen or picture area has
 * changed. A test loads a generated bitmap, changes the fake platform and the window sizes by
 * hand, calls followScreen and then reads the picture, scene and reveal state. Expected pixels
 * come from a second game that reached the same layout another way, so both must start from the
 * same random seed. Scene().Generation() tells whether the scene was composed again.
 */
#include "FakePlatform.h"
#include "GameTestAccess.h"
#include "PictureFixtures.h"
#include "SeededGame.h"
#include "game/Game.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace PictureFixtures;

namespace {

const QRect Laptop(0, 0, 1280, 800);
const QRect Projector(1280, 0, 1920, 1080);

// Every pixel different from its neighbours, so that a lost row or column shows.
QByteArray patternBitmap(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, (7 * x + 3 * y) % 256));
    }
    // The buffer writes straight into bytes. BMP stores the pixels without loss, so a game loading
    // the file gets exactly this pattern.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// One game on the laptop's screen in the designed window, a picture loaded and three
// steps taken.
struct Player : SeededGame {
    // The fixed 99 gives two Players the same random sequence, and so the same three uncovered
    // pieces. The tests that compare a moved game with one that stayed rest on this.
    explicit Player(const QString& picture) : SeededGame(99)
    {
        platform.setPrimarySize(Laptop.size());
        // Cutting the list to one entry puts the projector at index 1, the index moveToProjector
        // selects.
        platform.screenList.resize(1);
        platform.screenList.push_back(FakePlatform::plainScreen(Projector));
        game.BildLadenNachGbmp(picture);
        for (int step = 0; step < 3; ++step)
            game.uncoverStep();
    }

    // The window maximised on the projector, below a menu bar of 24 pixels.
    void moveToProjector()
    {
        // This only changes what the game will find; nothing is fitted again until followScreen or
        // a new load runs.
        platform.mainWindowScreen = 1;
        parts(game).window.OuterWidth = Projector.width();
        parts(game).window.ClientWidth = Projector.width();
        parts(game).window.ClientHeight = Projector.height() - 24;
    }
};

class ScreenLayoutTest : public testing::Test {
protected:
    ScreenLayoutTest() { EXPECT_TRUE(writeFile(picture, patternBitmap(400, 300))); }

    // folder must stay declared before picture, whose initialiser asks it for the path. Both exist
    // by the time the constructor body writes the file.
    QTemporaryDir folder;
    QString picture = folder.filePath(QStringLiteral("bild.bmp"));
};

TEST_F(ScreenLayoutTest, OnAnotherScreenThePictureIsFittedAndCentredThereFromItsFile)
{
    Player moved(picture);
    // Fitted by the height of the designed window: 321 / 300 = 1.07, and 400 * 1.07 = 428.
    ASSERT_EQ(moved.game.picture().PictureBitmap.size(), QSize(428, 321));
    const unsigned long generation = moved.game.scene().Generation();
    moved.moveToProjector();

    EXPECT_TRUE(moved.game.followScreen());

    // As if the picture had been loaded there: fitted by the height (1056 / 300).
    Player there(picture);
    there.moveToProjector();
    // The second load happens after the move, so it fits the picture for the projector directly.
    there.game.BildLadenNachGbmp(picture);
    EXPECT_EQ(moved.game.picture().PictureBitmap, there.game.picture().PictureBitmap);
    // 400 * 3.52 = 1408 wide, which leaves (1920 - 1408) / 2 = 256 on the left.
    EXPECT_EQ(moved.game.picture().Image1, QRect(256, 0, 1408, 1056));
    EXPECT_EQ(moved.game.picture().Screen.geometry, Projector);
    // The scene is composed again at the new size.
    EXPECT_GT(moved.game.scene().Generation(), generation);
    EXPECT_EQ(moved.game.scene().SceneBitmap().size(), QSize(1408, 1056));

    // Staying on that screen changes nothing.
    const unsigned long composed = moved.game.scene().Generation();
    EXPECT_FALSE(moved.game.followScreen());
    EXPECT_EQ(moved.game.scene().Generation(), composed);
}

TEST_F(ScreenLayoutTest, TheGameGoesOnAsIfTheWindowHadNotMoved)
{
    Player moved(picture);
    Player stayed(picture);
    moved.moveToProjector();
    ASSERT_TRUE(moved.game.followScreen());

    for (Player* player : {&moved, &stayed}) {
        player->game.uncoverStep();
        player->game.uncoverStep();
    }
    const Game& a = moved.game;
    const Game& b = stayed.game;
    EXPECT_EQ(a.revealState().Covered, b.revealState().Covered);
    EXPECT_EQ(a.revealState().LastUncovered, b.revealState().LastUncovered);
    EXPECT_EQ(a.revealState().FullView, b.revealState().FullView);
    EXPECT_EQ(a.scoreboard().RemainingPoints, b.scoreboard().RemainingPoints);
    EXPECT_EQ(a.scoreboard().Round, b.scoreboard().Round);
    EXPECT_EQ(a.scene().FillColor(), b.scene().FillColor());
    for (int k = 0; k < CoverTile::Count; ++k)
        EXPECT_EQ(a.tiles().isTicked(k), b.tiles().isTicked(k)) << k;
    // Equal next numbers show that following the screen drew nothing from the random generator; an
    // extra draw would change which pieces open later.
    EXPECT_EQ(moved.random.below(1 << 30), stayed.random.below(1 << 30));
}

TEST_F(ScreenLayoutTest, ThePictureAsShownServesWhenItsFileIsGone)
{
    Player moved(picture);
    // Taken before the move, because followScreen replaces PictureBitmap and the comparison below
    // needs the old pixels.
    const QImage shown = parts(moved.game).picture.PictureBitmap.copy();
    ASSERT_TRUE(QFile::remove(picture));
    moved.moveToProjector();

    ASSERT_TRUE(moved.game.followScreen());

    const QImage& refitted = parts(moved.game).picture.PictureBitmap;
    ASSERT_EQ(refitted.size(), QSize(1408, 1056));
    // Stretched from the 428 x 321 picture as it was shown.
    FakePlatform platform;
    Random random;
    Game fresh{platform, random};
    // Scaling the kept 428 x 321 image by 1056 / 321 gives 1408 x 1056 again, but with pixels that
    // differ from a fit of the 400 x 300 file. Equality therefore shows which source was used.
    ASSERT_TRUE(GameTestAccess::loader(fresh).ScalePicture(
        shown, PictureLoader::FitFactor(shown.size(), parts(moved.game).window)));
    EXPECT_EQ(refitted, fresh.picture().PictureBitmap);
    EXPECT_TRUE(moved.platform.messages.isEmpty());
}

TEST_F(ScreenLayoutTest, AfterANewGameTheSceneStaysBlack)
{
    Player moved(picture);
    GameTestAccess::scene(moved.game).PaintBlack();
    moved.moveToProjector();

    ASSERT_TRUE(moved.game.followScreen());

    const QImage& scene = moved.game.scene().SceneBitmap();
    ASSERT_EQ(scene.size(), QSize(1408, 1056));
    for (int y = 0; y < scene.height(); y += 7) {
        for (int x = 0; x < scene.width(); x += 7)
            ASSERT_EQ(scene.pixel(x, y), qRgb(0, 0, 0)) << x << ", " << y;
    }
    EXPECT_TRUE(moved.game.scene().ShowsBlack());
}

// A window maximised, restored or made full screen on the same screen: the picture is fitted
// to the new picture area and centred in it, under the same cover, and the game goes on as
// it would have.
TEST_F(ScreenLayoutTest, ANewPictureAreaOnTheSameScreenFitsThePictureAgain)
{
    Player resized(picture), stayed(picture);
    const auto covered = resized.game.revealState().Covered;
    const int points = resized.game.scoreboard().RemainingPoints;
    // The last area is the designed one again, so that the scene can be compared pixel by pixel
    // with the game that stayed.
    for (const QSize area : {QSize(1280, 800), QSize(1280, 776), QSize(657, 321)}) {
        SCOPED_TRACE(area.height());
        // An outer width 10 larger than the client width exposes centring by the wrong one: for
        // 1280 x 800 the left edge must be (1280 - 1067) / 2 = 106, not 111.
        parts(resized.game).window.OuterWidth = area.width() + 10;
        parts(resized.game).window.ClientWidth = area.width();
        parts(resized.game).window.ClientHeight = area.height();
        // The result reports a change of screen only; it is false here although the picture is
        // fitted again.
        EXPECT_FALSE(resized.game.followScreen()) << "the screen stays";

        // 4:3 fits by the height and is centred across.
        const QSize shown(int(std::lround(area.height() * 4.0 / 3)), area.height());
        EXPECT_EQ(resized.game.picture().PictureBitmap.size(), shown);
        EXPECT_EQ(resized.game.picture().Image1,
                  QRect(QPoint((area.width() - shown.width()) / 2, 0), shown));
        EXPECT_EQ(resized.game.scene().SceneBitmap().size(), shown);
        EXPECT_EQ(resized.game.revealState().Covered, covered);
        EXPECT_EQ(resized.game.scoreboard().RemainingPoints, points);
    }
    // The same area again changes nothing.
    const unsigned long composed = resized.game.scene().Generation();
    EXPECT_FALSE(resized.game.followScreen());
    EXPECT_EQ(resized.game.scene().Generation(), composed);

    resized.game.uncoverStep();
    stayed.game.uncoverStep();
    EXPECT_EQ(resized.game.revealState().Covered, stayed.game.revealState().Covered);
    EXPECT_EQ(resized.game.scene().SceneBitmap(), stayed.game.scene().SceneBitmap());
    EXPECT_EQ(resized.random.below(1 << 30), stayed.random.below(1 << 30));
}

// No picture is loaded in this fixture, unlike in Player.
class ScreenLayoutStart : public testing::Test, protected SeededGame {};

TEST_F(ScreenLayoutStart, BeforeTheFirstPictureTheScreenIsOnlyNoted)
{
    const QRect image1 = parts(game).picture.Image1;

    game.followScreen();

    EXPECT_EQ(game.picture().Screen.geometry, platform.screenList.front().geometry);
    EXPECT_EQ(game.picture().Image1, image1);
    // Generation still at 0 means that no scene has been composed.
    EXPECT_EQ(game.scene().Generation(), 0u);
}

} // namespace
