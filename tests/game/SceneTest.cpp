/*
 * Checks the scene on its pixels: the geometry of the pieces, the covers and their outlines, the
 * fill colour's way from one composition to the next, and the random squares. SceneTest sets up a
 * white picture with the squares off, so that what isn't white was drawn; NoiseTest builds on it
 * with the squares on. The fill colour is shared state, left behind by the caption pass or the
 * last square and picked up by the next cover. Tests with squares copy the game's generator before
 * the call and replay it, which also shows how many numbers were drawn.
 */
#include "GameFixture.h"

#include "game/CoverGeometry.h"

#include <algorithm>
#include <limits>
#include <map>

namespace {

const QColor White(255, 255, 255);

// The point inside sector k that lies halfway between the centre and its border edge.
QPoint insideSector(int k, int W, int H)
{
    // Point 0 of the triangle is the picture's centre, points 1 and 2 the ends of its stretch of
    // the border.
    const QPolygon triangle = CoverGeometry::Triangle(k, W, H);
    const QPoint centre = triangle.point(0);
    const QPoint edge = (triangle.point(1) + triangle.point(2)) / 2;
    // The weights put the point three fifths of the way out, past the oval, which reaches a
    // quarter of the way. On 64 x 48, sector 1 has its edge middle at (40, 0), which gives (37,
    // 10).
    return (centre * 2 + edge * 3) / 5;
}

QColor pixel(const Game& game, QPoint at)
{
    return game.scene().SceneBitmap().pixelColor(at);
}

// The colour most pixels of sector k show, away from its outline.
QRgb mostFrequentColourIn(const Game& game, int k)
{
    const int W = game.picture().PictureWidth, H = game.picture().PictureHeight;
    const QPolygon triangle = CoverGeometry::Triangle(k, W, H);
    std::map<QRgb, int> counts;
    const QRect box = triangle.boundingRect();
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (x < W && y < H && triangle.containsPoint(QPoint(x, y), Qt::OddEvenFill))
                ++counts[game.scene().SceneBitmap().pixel(x, y)];
    return std::max_element(counts.begin(), counts.end(),
                            [](auto& a, auto& b) { return a.second < b.second; })
        ->first;
}

TEST(SceneGeometry, SectorsRunClockwiseFromTheTopMiddle)
{
    const int W = 64, H = 48;
    struct Case {
        int k;
        QPoint p1, p2;
    };
    // Each side is cut into four, 16 wide and 12 high here, and the end point of one sector is the
    // start of the next. Sector 16 ends at (32, 0), where sector 1 begins.
    const Case table[] = {
        {1, {32, 0}, {48, 0}},   {2, {48, 0}, {64, 0}},   {3, {64, 0}, {64, 12}},
        {4, {64, 12}, {64, 24}}, {5, {64, 24}, {64, 36}}, {6, {64, 36}, {64, 48}},
        {7, {64, 48}, {48, 48}}, {8, {48, 48}, {32, 48}}, {9, {32, 48}, {16, 48}},
        {10, {16, 48}, {0, 48}}, {11, {0, 48}, {0, 36}},  {12, {0, 36}, {0, 24}},
        {13, {0, 24}, {0, 12}},  {14, {0, 12}, {0, 0}},   {15, {0, 0}, {16, 0}},
        {16, {16, 0}, {32, 0}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.k);
        const QPolygon triangle = CoverGeometry::Triangle(c.k, W, H);
        EXPECT_EQ(triangle.point(0), QPoint(32, 24));
        EXPECT_EQ(triangle.point(1), c.p1);
        EXPECT_EQ(triangle.point(2), c.p2);
    }
    // The oval's corners lie 8 and 6 from the centre (32, 24), an eighth of each side.
    EXPECT_EQ(CoverGeometry::OvalBounds(W, H), QRect(QPoint(24, 18), QPoint(40, 30)));
}

TEST(SceneGeometry, OddSizesDropTheRemainder)
{
    const QPolygon first = CoverGeometry::Triangle(1, 5, 7);
    EXPECT_EQ(first.point(0), QPoint(2, 3));
    EXPECT_EQ(first.point(2), QPoint(3, 0));
    EXPECT_EQ(CoverGeometry::Triangle(11, 5, 7).point(1), QPoint(0, 7));
    // Three quarters of 7 is 21 / 4 = 5. Dividing first would give 3 * (7 / 4) = 3, so the order
    // of the two operations matters.
    EXPECT_EQ(CoverGeometry::Triangle(12, 5, 7).point(0 + 1), QPoint(0, 5));
}

class SceneTest : public GameFixture {
protected:
    SceneTest()
    {
        // White differs from the black outlines and from the fill colours used below, and without
        // squares the colour of a cover can be foretold.
        givePicture(64, 48, White);
        parts(game).settings.NoiseEnabled = false;
    }

    // Sets the flags only; boxes and bitmap follow with the next composition. A negative index
    // leaves all 17 pieces covered.
    void coverAllBut(int open)
    {
        parts(game).revealState.setAll(1);
        if (open >= 0)
            parts(game).revealState.Covered[open] = 0;
    }
};

TEST_F(SceneTest, CoveredSectorsAreFilledOpenOnesShowThePicture)
{
    coverAllBut(5);
    GameTestAccess::ComposeScene(game, true);
    for (int k = 1; k <= 16; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(pixel(game, insideSector(k, 64, 48)), k == 5 ? White : QColor(Qt::black));
    }
    EXPECT_FALSE(game.revealState().FullView);
}

TEST_F(SceneTest, OvalAloneHidesTheMiddle)
{
    parts(game).revealState.setAll(0);
    parts(game).revealState.Covered[CoverTile::Oval] = 1;
    GameTestAccess::ComposeScene(game, true);
    EXPECT_EQ(pixel(game, QPoint(32, 24)), QColor(Qt::black));
    EXPECT_EQ(pixel(game, QPoint(2, 2)), White);
    // The oval ends at x 39 on this width, so 45 is clear of it.
    EXPECT_EQ(pixel(game, QPoint(45, 24)), White); // right of the oval
    EXPECT_FALSE(game.revealState().FullView);
}

// The oval's rectangle runs from its left/top corner to, not including, its right/bottom
// corner: on 64 x 48 that is x 24..39 and y 18..29, touched by the oval on every side.
TEST_F(SceneTest, OvalCoversExactlyThePixelsOfItsRectangle)
{
    struct Case {
        int W, H;
    };
    for (const Case c : {Case{64, 48}, Case{65, 49}, Case{200, 120}, Case{16, 16}, Case{8, 8}}) {
        SCOPED_TRACE(testing::Message() << c.W << " x " << c.H);
        givePicture(c.W, c.H, White);
        parts(game).revealState.setAll(0);
        parts(game).revealState.Covered[CoverTile::Oval] = 1;
        GameTestAccess::ComposeScene(game, false);
        QRect drawn;
        const QImage& scene = game.scene().SceneBitmap();
        for (int y = 0; y < c.H; ++y)
            for (int x = 0; x < c.W; ++x)
                if (scene.pixelColor(x, y) != White)
                    drawn |= QRect(x, y, 1, 1);
        const QRect bounds = CoverGeometry::OvalBounds(c.W, c.H);
        // QRect counts its bottom right corner as inside. For 64 x 48 the bounds end at (40, 30)
        // and the last pixels drawn are at 39 and 29, hence the one taken off.
        EXPECT_EQ(drawn, QRect(bounds.topLeft(), bounds.bottomRight() - QPoint(1, 1)));
    }
}

TEST_F(SceneTest, OutlinesAreBlackAndOnePixelWide)
{
    // A fill other than black, so that the outline can be told from the cover.
    GameTestAccess::scene(game).SetFillColor(QColor(0, 0, 255));
    coverAllBut(-1);
    GameTestAccess::ComposeScene(game, false);
    // The border between sectors 3 and 4 runs from the centre to (64, 12).
    const QImage& scene = game.scene().SceneBitmap();
    // Starts at 40 because the five pixels looked at must hold this one border. At x 39 the line
    // is at y 22 and the window 20 to 24 would take in the border between sectors 4 and 5 at y 24;
    // at x 40 it is 19 to 23.
    for (int x = 40; x < 60; ++x) {
        const int y = 24 - (x - 32) * 12 / 32;
        int black = 0;
        for (int dy = -2; dy <= 2; ++dy)
            black += scene.pixelColor(x, y + dy) == QColor(Qt::black) ? 1 : 0;
        EXPECT_EQ(black, 1) << "at x " << x;
    }
    EXPECT_EQ(pixel(game, insideSector(4, 64, 48)), QColor(0, 0, 255));
}

TEST_F(SceneTest, NothingCoveredRunsTheCaptionPass)
{
    // The lowest byte of this value is red, the next green, the third blue, as the colours
    // expected in these tests show.
    parts(game).settings.CaptionBackColor = 0x00FF00; // green
    parts(game).revealState.setAll(0);
    GameTestAccess::ComposeScene(game, true);
    EXPECT_TRUE(game.revealState().FullView);
    // The caption pass leaves its background colour as the fill colour, which shows here that it
    // ran.
    EXPECT_EQ(game.scene().FillColor(), QColor(0, 255, 0));
    EXPECT_EQ(pixel(game, QPoint(32, 24)), White);
}

TEST_F(SceneTest, WithoutInterferenceCoversAreBlackUntilTheFirstCaptionPass)
{
    parts(game).settings.CaptionBackColor = 0x0000FF; // red
    GameTestAccess::ResetReveal(game);
    // A sector other than the one the reset happened to open.
    const int covered = parts(game).revealState.LastUncovered == 1 ? 2 : 1;
    EXPECT_EQ(pixel(game, insideSector(covered, 64, 48)), QColor(Qt::black));

    // Opening everything runs the caption pass, and the red it leaves becomes the colour of the
    // covers drawn by the next reset.
    game.fullView();
    GameTestAccess::ResetReveal(game);
    const int coveredNow = parts(game).revealState.LastUncovered == 1 ? 2 : 1;
    EXPECT_EQ(pixel(game, insideSector(coveredNow, 64, 48)), QColor(255, 0, 0));
}

TEST_F(SceneTest, CaptionsAtOnceSetTheFullViewAtEveryComposition)
{
    parts(game).settings.CaptionAtOnce = true;
    parts(game).settings.CaptionBackColor = 0xFF0000; // blue
    coverAllBut(3);
    GameTestAccess::ComposeScene(game, false);
    EXPECT_TRUE(game.revealState().FullView);
    // The covers are drawn before the caption pass of the same composition, so they still have the
    // old colour; blue shows from the second one on.
    EXPECT_EQ(pixel(game, insideSector(7, 64, 48)), QColor(Qt::black));
    GameTestAccess::ComposeScene(game, false);
    EXPECT_EQ(pixel(game, insideSector(7, 64, 48)), QColor(0, 0, 255));
}

TEST_F(SceneTest, AnEmptyPictureGivesAnEmptySceneWithACaptionPass)
{
    parts(game).picture.PictureBitmap = QImage();
    // The size is kept apart from the bitmap, so it has to be cleared along with it.
    parts(game).picture.PictureWidth = parts(game).picture.PictureHeight = 0;
    GameTestAccess::ComposeScene(game, true);
    EXPECT_TRUE(game.scene().SceneBitmap().isNull());
    EXPECT_TRUE(game.revealState().FullView);
}

// Interference squares, checked on pixels against a replay of the same random draws.
class NoiseTest : public SceneTest {
protected:
    NoiseTest()
    {
        givePicture(120, 90, White);
        parts(game).settings.NoiseEnabled = true;
        parts(game).revealState.setAll(0);
        // With no piece covered the number of squares is 0, although they are switched on.
        GameTestAccess::ComposeScene(game, false); // a clean scene, no squares
    }

    // Draws what n squares of the given level must give, with a generator in the state
    // the game's generator has now.
    QImage expectedSquares(int level, int n, Random replay)
    {
        QImage expected = game.scene().SceneBitmap().copy();
        for (int i = 0; i < level * 10 * n; ++i) {
            const int x = replay.below(parts(game).picture.Image1.width());
            const int y = replay.below(parts(game).picture.Image1.height());
            const int r = replay.below(256), g = replay.below(256), b = replay.below(256);
            for (int py = y; py <= y + n && py < expected.height(); ++py)
                for (int px = x; px <= x + n && px < expected.width(); ++px) {
                    const bool edge = px == x || px == x + n || py == y || py == y + n;
                    expected.setPixelColor(px, py, edge ? QColor(Qt::black) : QColor(r, g, b));
                }
        }
        // One number more than the squares need. If the game's generator gives the same one after
        // DrawNoise, it made the same number of draws.
        m_lastColourDrawn = replay.below(1 << 30);
        return expected;
    }

    // How many squares (five draws each, over the picture area and the three colour
    // channels) lie between the generator states before and after: the first count after
    // which the replay goes on with the generator's numbers. -1 when none up to the limit.
    long long squaresBetween(Random before, Random after, long long limit) const
    {
        const int width = game.picture().Image1.width(), height = game.picture().Image1.height();
        // Two numbers in a row are compared, so that a chance match at a wrong count is next to
        // impossible. Both parameters are copies, and the caller's generators stay where they are.
        const int next[] = {after.below(1 << 30), after.below(1 << 30)};
        for (long long count = 0; count <= limit; ++count) {
            Random probe = before;
            if (probe.below(1 << 30) == next[0] && probe.below(1 << 30) == next[1])
                return count;
            // One square's draws, in the order and with the ranges DrawNoise uses.
            before.below(width), before.below(height);
            before.below(256), before.below(256), before.below(256);
        }
        return -1;
    }

    // Holds the number that follows the last square in the replay, not a colour; expectedSquares
    // sets it.
    int m_lastColourDrawn = 0;
};

TEST_F(NoiseTest, SixteenCoveredAtLevelFiveGive800SquaresOf17Pixels)
{
    const QImage expected = expectedSquares(5, 16, random);
    GameTestAccess::scene(game).DrawNoise(16);
    EXPECT_EQ(game.scene().SceneBitmap(), expected);
    EXPECT_EQ(random.below(1 << 30), m_lastColourDrawn) << "800 squares, five draws each";
}

TEST_F(NoiseTest, OnlyTheOvalLeftGives50SquaresOf2Pixels)
{
    // Squares of 2 x 2 pixels are all edge and so black. Their colours are drawn all the same and
    // count in the check of the generator.
    const QImage expected = expectedSquares(5, 1, random);
    GameTestAccess::scene(game).DrawNoise(1);
    EXPECT_EQ(game.scene().SceneBitmap(), expected);
    EXPECT_EQ(random.below(1 << 30), m_lastColourDrawn);
}

// The squares are placed over the picture area, whose size differs from the picture's
// after a failed load: a smaller area keeps every square's corner inside it.
TEST_F(NoiseTest, SquaresArePlacedOverThePictureAreaNotThePicture)
{
    // Smaller than the 120 x 90 picture on both sides. The offset of 24 has no effect on the
    // squares, which are placed from the bitmap's corner.
    parts(game).picture.Image1 = QRect(0, 24, 40, 30);
    const QImage expected = expectedSquares(5, 3, random);
    GameTestAccess::scene(game).DrawNoise(3);
    EXPECT_EQ(game.scene().SceneBitmap(), expected);
    QRect drawn;
    const QImage& scene = game.scene().SceneBitmap();
    for (int y = 0; y < scene.height(); ++y)
        for (int x = 0; x < scene.width(); ++x)
            if (scene.pixelColor(x, y) != White)
                drawn |= QRect(x, y, 1, 1);
    EXPECT_FALSE(drawn.isEmpty());
    // Corners fall on x 0 to 39 and y 0 to 29, and a square for n = 3 reaches 3 pixels further, to
    // 42 and 32. That makes 43 by 33.
    EXPECT_TRUE(QRect(0, 0, 40 + 3, 30 + 3).contains(drawn)) << "squares beyond the area";
}

TEST_F(NoiseTest, TheLastSquaresColourBecomesTheFillColour)
{
    Random replay = random;
    GameTestAccess::scene(game).DrawNoise(2);
    QColor last;
    // Level 5 with two pieces gives 5 * 10 * 2 = 100 squares. The position is drawn and dropped to
    // keep the replay in step.
    for (int i = 0; i < 100; ++i) {
        replay.below(120), replay.below(90);
        const int r = replay.below(256), g = replay.below(256), b = replay.below(256);
        last = QColor(r, g, b);
    }
    EXPECT_EQ(game.scene().FillColor(), last);
}

struct LevelCase {
    const char* name;
    int level;
    bool enabled;
    // An invalid QColor can't be mistaken for a real one, so it can stand for no change.
    QColor fillAfter; // invalid: unchanged
};

void PrintTo(const LevelCase& c, std::ostream* out)
{
    *out << c.name;
}

// Joins the noise setup with a parameter; all its cases expect an unchanged bitmap and no draws,
// and differ in what happens to the fill colour.
class NoiseLevelTest : public NoiseTest, public testing::WithParamInterface<LevelCase> {};

TEST_P(NoiseLevelTest, NoSquares)
{
    const LevelCase& c = GetParam();
    parts(game).settings.NoiseLevel = c.level;
    parts(game).settings.NoiseEnabled = c.enabled;
    const QColor before(10, 20, 30);
    // Neither black nor white, so that a fill colour turned black by level 0 stands out from one
    // left alone.
    GameTestAccess::scene(game).SetFillColor(before);
    const QImage clean = game.scene().SceneBitmap().copy();
    Random untouched = random;

    GameTestAccess::scene(game).DrawNoise(16);
    EXPECT_EQ(game.scene().SceneBitmap(), clean);
    EXPECT_EQ(game.scene().FillColor(), c.fillAfter.isValid() ? c.fillAfter : before);
    EXPECT_EQ(random.below(1000), untouched.below(1000)) << "no random draws";
}

INSTANTIATE_TEST_SUITE_P(Cases, NoiseLevelTest,
                         testing::Values(LevelCase{"LevelZeroTurnsFillBlack", 0, true, Qt::black},
                                         LevelCase{"Disabled", 5, false, QColor()},
                                         LevelCase{"NegativeLevel", -3, true, QColor()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NoiseTest, TheLargestLevelDrawsAtMostTheCapOfSquares)
{
    // First a level that asks for three times the cap: drawn without the cap, these squares
    // take a moment, where the largest level would take hours.
    const long long asked = 3 * Scene::MaxSquares;
    // Rounded up to the next whole level: 16 pieces at this level ask for more than three times
    // the cap, by at most 160 squares.
    parts(game).settings.NoiseLevel = static_cast<int>(asked / (10 * 16)) + 1;
    const Random before = random;
    GameTestAccess::scene(game).DrawNoise(16);
    // The limit lies above the full number asked for, so a missing cap would show up as a count
    // and not as -1. The check is fatal, so the run at the largest level isn't reached without a
    // cap.
    ASSERT_EQ(squaresBetween(before, random, asked + 10 * 16), Scene::MaxSquares);

    // Times 10 and 16 this is about 3.4 * 10^11, far beyond an int, so the product has to be
    // formed in a wider type before it is compared with the cap.
    parts(game).settings.NoiseLevel = std::numeric_limits<int>::max();
    Random replay = random;
    GameTestAccess::scene(game).DrawNoise(16);
    QColor last;
    for (long long i = 0; i < Scene::MaxSquares; ++i) {
        replay.below(120), replay.below(90);
        const int r = replay.below(256), g = replay.below(256), b = replay.below(256);
        last = QColor(r, g, b);
    }
    EXPECT_EQ(game.scene().FillColor(), last) << "the last square drawn is the cap's";
    EXPECT_EQ(random.below(1 << 30), replay.below(1 << 30));
}

TEST_F(NoiseTest, AnUncoverStepDrawsTwiceTheSquaresThroughTheBoxOfTheOpenedPiece)
{
    parts(game).settings.RevealMode = 1; // circle order draws no random numbers of its own
    parts(game).revealState.setAll(1);
    parts(game).revealState.LastUncovered = 7;
    parts(game).revealState.Covered[7] = 0;
    // Brings the boxes in line with the flags, so that the step changes box 8 and no other.
    GameTestAccess::ComposeScene(game, true);

    Random replay = random;
    game.uncoverStep(); // opens 8; 15 pieces stay covered
    EXPECT_EQ(game.revealState().LastUncovered, 8);
    EXPECT_EQ(game.revealState().Covered[8], 0);
    EXPECT_EQ(std::count(game.revealState().Covered.begin(), game.revealState().Covered.end(), 1),
              15);
    // 15 covered pieces give 5 * 10 * 15 = 750 squares in each of the two compositions. The range
    // 2 stands in for all the real ones, which relies on a call of below moving the generator on
    // equally for any range.
    for (int i = 0; i < 2 * 750 * 5; ++i)
        replay.below(2);
    EXPECT_EQ(random.below(1 << 30), replay.below(1 << 30)) << "inner 750 + outer 750 squares";
}

TEST_F(NoiseTest, CoversAfterTheOpenedPieceTakeTheInnerCompositionsColour)
{
    givePicture(400, 400, White);
    // Keeps the fill in the majority: 150 squares of 16 x 16 cover at most 38,400 of the 160,000
    // pixels in one composition.
    parts(game).settings.NoiseLevel = 1;
    parts(game).settings.RevealMode = 1;
    parts(game).revealState.setAll(1);
    parts(game).revealState.LastUncovered = 7;
    parts(game).revealState.Covered[7] = 0;
    GameTestAccess::ComposeScene(game, true);
    const QRgb before = game.scene().FillColor().rgb();

    game.uncoverStep(); // opens 8
    // These were painted by the inner composition that box 8 set off, still in the old colour, and
    // the outer loop was already past them.
    for (int k : {1, 2, 6})
        EXPECT_EQ(mostFrequentColourIn(game, k), before) << "sector " << k;
    // Read from a sector, because the outer composition's own squares have changed the fill colour
    // once more by now. Sectors 9 to 16 were painted again after the inner run, in the colour of
    // its last square.
    const QRgb after = mostFrequentColourIn(game, 9);
    EXPECT_NE(after, before);
    for (int k : {10, 12, 16})
        EXPECT_EQ(mostFrequentColourIn(game, k), after) << "sector " << k;
}

TEST_F(SceneTest, EveryChangedBoxRunsOneInnerComposition)
{
    coverAllBut(4);
    GameTestAccess::ComposeScene(game, true);
    // The generation goes up by one for each composition, inner ones included, so differences
    // count them.
    const auto before = game.scene().Generation();
    parts(game).revealState.setAll(0);
    GameTestAccess::ComposeScene(game, true); // 16 boxes change
    // 17 pieces less the one already open make 16 changed boxes, and the outer composition is the
    // seventeenth.
    EXPECT_EQ(game.scene().Generation() - before, 17u);
    GameTestAccess::ComposeScene(game, true); // nothing changes
    EXPECT_EQ(game.scene().Generation() - before, 18u);
}

} // namespace
