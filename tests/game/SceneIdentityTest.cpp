/*
 * Plays one string of operations on two games seeded alike, the game under test and a
 * ReferenceGame that composes in the plainest way, and compares them after each operation. SetUp
 * gives both the same picture, area and settings; run sends an operation to both; expectSameScene
 * compares pixels, fill colour, reveal state, boxes and the next random number. Since squares,
 * sectors and colours come from the generators, both sides must draw the same numbers in the same
 * order, or all that follows drifts apart. A separate test checks the covers alone against the
 * painter at many sizes.
 */
#include "FakePlatform.h"
#include "GameTestAccess.h"
#include "ScratchFolder.h"
#include "SeededGame.h"
#include "game/Game.h"
#include "scoring/FieldColumn.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <string>

// The scene after every operation, compared with a plain reference of the composition
// order: every box that changes runs a whole inner composition on the same bitmap, covers
// are painted with the painter over a fresh copy of the picture, squares pixel by pixel.
namespace {

// A picture whose pixels all differ from their neighbours, so that a pixel taken from the
// wrong place or left over from an earlier composition shows.
QImage patternedPicture(QSize size)
{
    // Format_RGB32 has no alpha to compare. Red steps by 7 along a row and green by 5 down a
    // column, both modulo 256, so a shift by one pixel changes the colour.
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, (x ^ y) & 0xFF));
    return picture;
}

// A game whose state, generator and caption pass are real, but whose compositions and
// reveal operations follow the straightforward order written out here.
class ReferenceGame : public SeededGame {
public:
    ReferenceGame()
    {
        // Replaces the handler of this game's boxes, so that a changed box runs the composition
        // below and not the game's own. The lambda keeps this, so the object must stay where it
        // was built.
        parts(game).tiles.setChangeHandler([this](int k) { CheckBox1Click(k); });
    }

    // Draws the whole scene from the reveal state. With sync the boxes are brought in line too,
    // and a box that changes calls CheckBox1Click, which composes once more on the same bitmap
    // before this loop goes on. That inner run starts from a fresh picture and wipes what the loop
    // had drawn; the covers after k then go on top of its squares, in the fill colour it left
    // behind.
    void compose(bool sync)
    {
        QImage& scene = GameTestAccess::scene(game).SceneBitmap();
        scene = parts(game).picture.PictureBitmap.copy();
        int n = 0;
        for (int k = 0; k < CoverTile::Count; ++k) {
            if (parts(game).revealState.Covered[k] == 1) {
                // The count of covered pieces sets both the number and the size of the squares,
                // and zero brings on the caption pass.
                ++n;
                // The cover is drawn before its box is touched. If the box changes, the inner
                // composition replaces this drawing; in the other order this cover would lie over
                // the inner run's squares.
                drawCover(k);
                if (sync)
                    parts(game).tiles.setTicked(k, false);
            } else if (sync) {
                parts(game).tiles.setTicked(k, true);
            }
        }
        drawNoise(n);
        parts(game).scoreboard.UpdatePointsField();
        // Inner compositions pass here as well, so the caption can be drawn and the fill colour
        // changed in the middle of an outer run.
        if (n == 0 || parts(game).settings.CaptionAtOnce) {
            parts(game).revealState.FullView = true;
            GameTestAccess::captions(game).DrawCaption(
                parts(game).settings.CurrentPicturePath,
                FieldColumn::ShownArea(parts(game).scoreboard));
        }
    }

    void CheckBox1Click(int k)
    {
        // The flag follows the box. During a synced composition this writes back the value the
        // flag already has; after a click it is the actual change.
        parts(game).revealState.Covered[k] = parts(game).tiles.isTicked(k) ? 0 : 1;
        // Passing false leaves the boxes alone, so no handler fires and the nesting ends after one
        // level.
        compose(false);
    }

    void resetReveal()
    {
        RevealState& state = parts(game).revealState;
        state.setAll(1);
        // The sector is drawn before the composition draws its squares. Swapping the two would
        // give the generator's numbers to other uses.
        state.LastUncovered = random.between(1, 16);
        state.Covered[state.LastUncovered] = 0;
        compose(true);
    }

    void uncoverStep()
    {
        RevealState& state = parts(game).revealState;
        // Cleared first, because the composition at the end sets it again when nothing is left
        // covered.
        state.FullView = false;
        if (parts(game).settings.RevealMode != 0) {
            // Counts the boxes, not the flags, and leaves out box 0. From 11 the step goes to 12,
            // from 16 to 17 and so back to 1; with all sixteen ticked it goes to the oval, 0.
            if (parts(game).tiles.tickedCount(1, 16) < 16)
                state.LastUncovered += 1;
            else
                state.LastUncovered = 0;
            if (state.LastUncovered > 16)
                state.LastUncovered = 1;
            state.Covered[state.LastUncovered] = 0;
        } else {
            int t = 0, k = 0;
            for (;;) {
                ++t;
                k = random.between(1, 16);
                // The test on t comes first, so draw 301 is taken whether or not its sector is
                // covered. It becomes LastUncovered, and then all pieces are opened, the oval
                // included.
                if (t > 300 || state.Covered[k] == 1)
                    break;
            }
            state.LastUncovered = k;
            state.Covered[k] = 0;
            if (t > 300)
                state.setAll(0);
        }
        compose(true);
    }

    void fullView()
    {
        parts(game).revealState.setAll(0);
        compose(true);
    }

private:
    void drawCover(int k)
    {
        QImage& scene = GameTestAccess::scene(game).SceneBitmap();
        // A painter can't be opened on a null image, which is what the scene is without a picture.
        if (scene.isNull())
            return;
        QPainter painter(&scene);
        painter.setPen(QPen(Qt::black, 1));
        // Reads the fill colour at the moment of drawing, so covers drawn after an inner
        // composition differ in colour from those before it.
        painter.setBrush(game.scene().FillColor());
        CoverMasks::paintShape(painter, k, parts(game).picture.PictureWidth,
                               parts(game).picture.PictureHeight);
    }

    void drawNoise(int n)
    {
        const GameSettings& settings = parts(game).settings;
        if (!settings.NoiseEnabled)
            return;
        // Level 0 with the squares switched on draws none but turns the fill colour black;
        // switched off, the colour stays as it is.
        if (settings.NoiseLevel == 0)
            GameTestAccess::scene(game).SetFillColor(Qt::black);
        QImage& scene = GameTestAccess::scene(game).SceneBitmap();
        const QRect area = parts(game).picture.Image1;
        // Level 5 with 16 covered pieces gives 5 * 10 * 16 = 800 squares. A negative level gives a
        // negative bound and no pass through the loop.
        for (int i = 0; i < settings.NoiseLevel * 10 * n; ++i) {
            // Five draws for each square, in the order x, y, red, green, blue. The corner is
            // placed by the size of the picture area, not of the bitmap, so the loops below have
            // to cut the square off at the bitmap's edges.
            const int x = random.below(area.width());
            const int y = random.below(area.height());
            const int r = random.below(256), g = random.below(256), b = random.below(256);
            GameTestAccess::scene(game).SetFillColor(QColor(r, g, b));
            // Both ends are included, so a square is n + 1 pixels wide and high: 17 for n = 16.
            // For n = 1 all four pixels are edge and black.
            for (int py = y; py <= y + n && py < scene.height(); ++py)
                for (int px = x; px <= x + n && px < scene.width(); ++px) {
                    const bool edge = px == x || px == x + n || py == y || py == y + n;
                    scene.setPixel(px, py, edge ? qRgb(0, 0, 0) : qRgb(r, g, b));
                }
        }
    }
};

struct SceneCase {
    const char* name;
    QSize picture;
    QPoint areaOffset; // of the picture area from the window's top left
    QSize area;        // empty: the picture's size
    int revealMode;    // 0 random, 1 circle
    int level;
    bool noise;
    bool captionAtOnce;
    const char* caption; // the caption file's content; nullptr: none
    // R reset (a load), S Space, E Enter, K the new game's black scene, C and c a composition
    // with and without boxes and no change, 5 and 0 a click on that box of the cut-out window.
    const char* operations;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const SceneCase& c, std::ostream* out)
{
    *out << c.name;
}

const char* const Caption =
    "#140000FF00FF00 Erste Zeile\r\n_durchsichtig\r\n#100000FFFF0000 Dritte\r\n";

// In each string an S needs a covered piece before it. R leaves 15 sectors and the oval covered,
// so at most sixteen S can follow it without a click, and after an E comes an R or a click before
// the next S. A digit toggles its box, so 5 can cover an open sector again.
const SceneCase Cases[] = {
    {"RandomOrderLevel5",
     {203, 151},
     {0, 24},
     {},
     0,
     5,
     true,
     false,
     nullptr,
     "RSSSSSSSSSSSSSSSSRSSERS"},
    {"CircleOrderLevel10",
     {160, 121},
     {0, 24},
     {},
     1,
     10,
     true,
     false,
     nullptr,
     "RSSSSSSSSSSSSSSSSRSSSERS"},
    {"LevelZero", {120, 90}, {0, 24}, {}, 0, 0, true, false, nullptr, "RSS5SERS"},
    {"Level100", {96, 64}, {0, 24}, {}, 1, 100, true, false, nullptr, "RSSERS"},
    {"InterferenceOff", {131, 97}, {0, 24}, {}, 0, 5, false, false, Caption, "RSSS5E0RSE"},
    {"CaptionAtTheEnd",
     {300, 200},
     {0, 24},
     {},
     1,
     5,
     true,
     false,
     Caption,
     "RSSSSSSSSSSSSSSSSRSERSS"},
    {"CaptionAtOnce", {300, 200}, {0, 24}, {}, 0, 5, true, true, Caption, "RSS5ERSC"},
    {"OriginalSizeLargerThanTheScreen",
     {420, 300},
     {-60, -40},
     {},
     0,
     5,
     true,
     false,
     Caption,
     "RSSERS"},
    {"AreaSmallerThanThePicture",
     {200, 150},
     {0, 24},
     {120, 80},
     1,
     5,
     true,
     false,
     nullptr,
     "RSSERS"},
    {"NewGameAfterABlackScene", {150, 100}, {0, 24}, {}, 0, 5, true, false, nullptr, "RSKERSc"},
    {"HandClicksBetweenSteps",
     {180, 130},
     {0, 24},
     {},
     1,
     5,
     true,
     false,
     nullptr,
     "R5S5S0SCcE0RS"},
    {"TinyPicture", {7, 5}, {0, 24}, {}, 0, 5, true, false, nullptr, "RSSSERS"},
    {"CameraShapeLevel10", {641, 427}, {0, 24}, {}, 0, 10, true, false, nullptr, "RSSSSERSS"},
    // Rows this wide are written a few at a time, so many squares cross from one group of
    // rows into the next.
    {"WidePictureLevel10", {2100, 90}, {0, 24}, {}, 1, 10, true, false, nullptr, "RSSS3SERS"},
};

// The base SeededGame holds the game under test, and the reference member is a second, separate
// one with its own generator.
class SceneIdentityTest : public testing::TestWithParam<SceneCase>, protected SeededGame {
protected:
    void SetUp() override
    {
        const SceneCase& c = GetParam();
        // Both generators start from the same seed; the comparison rests on this.
        random.seed(2024);
        reference.random.seed(2024);
        for (Game* g : {&game, &reference.game}) {
            const QImage picture = patternedPicture(c.picture);
            parts(*g).picture.PictureBitmap = picture;
            parts(*g).picture.PictureWidth = picture.width();
            parts(*g).picture.PictureHeight = picture.height();
            // A case without an area takes the picture's size. The offset moves the area in the
            // window, while the squares use only its width and height.
            parts(*g).picture.Image1 = QRect(c.areaOffset, c.area.isEmpty() ? c.picture : c.area);
            parts(*g).settings.RevealMode = c.revealMode;
            parts(*g).settings.NoiseLevel = c.level;
            parts(*g).settings.NoiseEnabled = c.noise;
            parts(*g).settings.CaptionAtOnce = c.captionAtOnce;
            parts(*g).settings.CaptionBackColor = 0x00FFFF; // yellow
            parts(*g).settings.CurrentPicturePath = folder.pathOf(QStringLiteral("Bild.jpg"));
            // The group buttons show from the start, as in play: the caption keeps clear
            // of their score fields.
            parts(*g).scoreboard.RefreshGroupFields();
        }
        // Only the caption file is written. The picture itself is put straight into the bitmap,
        // and its path serves to find the caption.
        if (c.caption)
            folder.addFile(QStringLiteral("Bild.jp0"), c.caption);
    }

    void run(char operation)
    {
        switch (operation) {
        case 'R':
            GameTestAccess::ResetReveal(game);
            reference.resetReveal();
            break;
        case 'S':
            // A fatal assertion leaves only this function; the loop in the test sees the failure
            // afterwards and stops.
            ASSERT_TRUE(game.revealState().anyCovered()) << "a Space would load the next picture";
            game.uncoverStep();
            reference.uncoverStep();
            break;
        case 'E':
            game.fullView();
            reference.fullView();
            break;
        case 'K':
            GameTestAccess::scene(game).PaintBlack();
            // Spells out what PaintBlack has to amount to: the bitmap black and the fill colour
            // black as well, with the reveal state untouched.
            GameTestAccess::scene(reference.game).SetFillColor(Qt::black);
            GameTestAccess::scene(reference.game).SceneBitmap().fill(Qt::black);
            break;
        case 'C':
        case 'c':
            GameTestAccess::ComposeScene(game, operation == 'C');
            reference.compose(operation == 'C');
            break;
        default: {
            // One digit, so boxes 0 to 9 can be clicked. Other characters must not appear in a
            // case, as they would give an index outside the boxes. Both games toggle from their
            // own state, and their handlers do the rest.
            const int k = operation - '0';
            parts(game).tiles.setTicked(k, !parts(game).tiles.isTicked(k));
            parts(reference.game).tiles.setTicked(k, !parts(reference.game).tiles.isTicked(k));
        }
        }
    }

    void expectSameScene(const std::string& where)
    {
        SCOPED_TRACE(where);
        const QImage& fast = game.scene().SceneBitmap();
        const QImage& plain = reference.game.scene().SceneBitmap();
        // Fatal, because the loops below read both images with the size of the first.
        ASSERT_EQ(fast.size(), plain.size());
        int differing = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < fast.height(); ++y)
            for (int x = 0; x < fast.width(); ++x)
                if (fast.pixel(x, y) != plain.pixel(x, y) && differing++ == 0)
                    first = QPoint(x, y);
        EXPECT_EQ(differing, 0) << "first at " << first.x() << ", " << first.y();
        EXPECT_EQ(game.scene().FillColor(), reference.game.scene().FillColor());
        EXPECT_EQ(game.revealState().Covered, reference.game.revealState().Covered);
        EXPECT_EQ(game.revealState().LastUncovered, reference.game.revealState().LastUncovered);
        EXPECT_EQ(game.revealState().FullView, reference.game.revealState().FullView);
        for (int k = 0; k < CoverTile::Count; ++k)
            EXPECT_EQ(game.tiles().isTicked(k), reference.game.tiles().isTicked(k)) << "box " << k;
        // Copies are drawn from, so the check doesn't move the games' own generators. It also
        // catches a draw too many or too few that has left no trace in the pixels yet.
        Random fastNext = random, plainNext = reference.random;
        EXPECT_EQ(fastNext.below(1 << 30), plainNext.below(1 << 30)) << "the draws so far";
    }

    ScratchFolder folder;
    ReferenceGame reference;
};

TEST_P(SceneIdentityTest, EveryOperationLeavesTheSceneOfThePlainOrder)
{
    const std::string operations = GetParam().operations;
    for (size_t i = 0; i < operations.size(); ++i) {
        run(operations[i]);
        expectSameScene("after operation " + std::to_string(i + 1) + " '" + operations[i] +
                        "' of " + operations);
        // The games carry their state on, so after one difference the later operations would only
        // report its consequences.
        if (HasFatalFailure() || HasNonfatalFailure())
            return;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneIdentityTest, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Pictures of a few shapes, each piece alone and all together, in fresh colours: the rows
// the composition writes match what the painter draws, the outline included.
TEST(SceneCoverRows, EveryPieceMatchesThePainterAtManySizes)
{
    for (const QSize size : {QSize(1, 1), QSize(2, 3), QSize(5, 7), QSize(64, 48), QSize(333, 77),
                             QSize(77, 333), QSize(1583, 1055)}) {
        const QImage picture = patternedPicture(size);
        for (int k = -1; k < CoverTile::Count; ++k) {
            SCOPED_TRACE(testing::Message()
                         << size.width() << " x " << size.height() << " piece " << k);
            // A new game for each piece, because the single-piece cases set one flag and rely on
            // the others being uncovered.
            SeededGame fresh;
            Game& game = fresh.game;
            parts(game).picture.PictureBitmap = picture;
            parts(game).picture.PictureWidth = size.width();
            parts(game).picture.PictureHeight = size.height();
            parts(game).settings.NoiseEnabled = false;
            GameTestAccess::scene(game).SetFillColor(QColor(10, 200, 30));
            if (k < 0)
                parts(game).revealState.setAll(1);
            else
                parts(game).revealState.Covered[k] = 1;
            // Without sync no inner composition runs, and with at least one piece covered and the
            // squares off the fill colour set above stays in use for all covers.
            GameTestAccess::ComposeScene(game, false);

            QImage expected = picture.copy();
            QPainter painter(&expected);
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(QColor(10, 200, 30));
            // Painted in index order, like the composition: neighbours share border pixels, so the
            // later piece decides what they show.
            for (int piece = 0; piece < CoverTile::Count; ++piece)
                if (k < 0 || piece == k)
                    CoverMasks::paintShape(painter, piece, size.width(), size.height());
            painter.end();
            ASSERT_EQ(game.scene().SceneBitmap(), expected);
        }
    }
}

} // namespace
