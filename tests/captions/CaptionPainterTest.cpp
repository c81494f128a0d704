#include "captions/CaptionPainter.h"
#include "GameFixture.h"
#include "ScratchFolder.h"
#include "captions/CaptionFont.h"

#include <QDir>
#include <QFile>

#include <climits>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>

namespace {

const QColor White(255, 255, 255);

// The smallest rectangle holding every pixel of the image that passes the test; empty when
// none does.
QRect boundsOf(const QImage& image, const std::function<bool(QColor)>& test)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixelColor(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

std::function<bool(QColor)> exactly(QColor colour)
{
    return [colour](QColor c) { return c == colour; };
}

std::function<bool(QColor)> otherThan(QColor colour)
{
    return [colour](QColor c) { return c != colour; };
}

// Mostly green letters, over a light or a dark background.
bool greenish(QColor c)
{
    return c.green() > 150 && c.red() < 100 && c.blue() < 100;
}

class CaptionPainterTest : public GameFixture {
protected:
    CaptionPainterTest()
    {
        givePicture(400, 300, White);
        parts(game).settings.NoiseEnabled = false;
        parts(game).settings.CaptionFontSize = 14;
        parts(game).settings.CaptionFontColor = 0x0000FF; // red
        parts(game).settings.CaptionBackColor = 0x000000; // black
        parts(game).settings.CurrentPicturePath = picturePath;
        // Without the round and points fields over the picture, the caption keeps its place.
        parts(game).settings.ShowPoints = 1;
        showPicture();
    }

    // The scene as the composition leaves it before its caption pass.
    void showPicture()
    {
        GameTestAccess::scene(game).SceneBitmap() = parts(game).picture.PictureBitmap.copy();
    }

    void giveCaption(const QByteArray& content)
    {
        folder.addFile(QStringLiteral("Bild.jp0"), content);
    }

    const QImage& drawn()
    {
        GameTestAccess::captions(game).DrawCaption(picturePath);
        return game.scene().SceneBitmap();
    }

    ScratchFolder folder;
    const QString picturePath = folder.pathOf(QStringLiteral("Bild.jpg"));
};

TEST_F(CaptionPainterTest, WithoutCaptionFileTheSceneStaysButTheFillColourIsTheDefaultBox)
{
    parts(game).settings.CaptionBackColor = 0x00FF00;
    GameTestAccess::scene(game).SetFillColor(Qt::magenta);
    EXPECT_EQ(drawn(), game.picture().PictureBitmap);
    EXPECT_EQ(game.scene().FillColor(), QColor(0, 255, 0));
    EXPECT_EQ(GameTestAccess::captions(game).CaptionFilePath(),
              folder.pathOf(QStringLiteral("Bild.jp0")));
}

TEST_F(CaptionPainterTest, EachLineSitsOneAndAHalfOfItsOwnSizeBelowThePrevious)
{
    struct Case {
        const char* name;
        QByteArray caption;
        QRect image1;
        QPoint topLeft; // of the blue box
    };
    // The measured line has a blue box (0xFF0000); earlier lines green ones or none.
    const Case table[] = {
        {"third line at 20 points after an empty one",
         "#140000FF00FF00 Erste\r\n\r\n#140000FFFF0000 Dritte\r\n",
         QRect(0, 24, 400, 300),
         {25, 60}},
        {"25 points on line 1",
         "#190000FFFF0000\r\n#190000FFFF0000 Zweite\r\n",
         QRect(0, 24, 400, 300),
         {25, 38}},
        {"25 points on line 3",
         "a\r\n#18\r\n\r\n#190000FFFF0000 Vierte\r\n",
         QRect(0, 24, 400, 300),
         {25, 112}},
        {"picture larger than the window",
         "#190000FFFF0000 Oben\r\n",
         QRect(-200, -50, 400, 300),
         {225, 50}},
        {"picture inside the window", "#190000FFFF0000 Oben\r\n", QRect(30, 60, 400, 300), {25, 0}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        showPicture();
        giveCaption(c.caption);
        parts(game).picture.Image1 = c.image1;
        const QRect box = boundsOf(drawn(), exactly(Qt::blue));
        EXPECT_EQ(box.topLeft(), c.topLeft);
        // A line high, whatever the size.
        EXPECT_GE(box.height(), 26);
        EXPECT_LT(box.height(), 50);
    }
}

// The round, points and score fields stand over the picture's left edge. A caption that
// would start under them moves down as a whole, its first line just below them; one that
// starts clear of them keeps its place to the pixel.
TEST_F(CaptionPainterTest, ACaptionUnderTheFieldsMovesDownBelowThem)
{
    struct Case {
        const char* name;
        QRect image1;
        QRect fields;         // in the window's client area
        QPoint first, second; // tops of the green and the blue box in the picture
    };
    const QRect roundAndPoints(0, 24, 121, 50);
    const QByteArray caption = "#140000FF00FF00 Löwenzahn\r\n#140000FFFF0000 Größe\r\n";
    const Case table[] = {
        {"picture at the top left", QRect(0, 0, 400, 300), roundAndPoints, {25, 74}, {25, 104}},
        {"with score fields", QRect(0, 0, 400, 300), QRect(0, 24, 121, 100), {25, 124}, {25, 154}},
        {"picture larger than the window",
         QRect(-200, -50, 400, 300),
         roundAndPoints,
         {225, 124},
         {225, 154}},
        {"fields beside the caption", QRect(100, 0, 400, 300), roundAndPoints, {25, 0}, {25, 30}},
        {"fields above the caption", QRect(0, 74, 400, 300), roundAndPoints, {25, 0}, {25, 30}},
        {"no fields", QRect(0, 0, 400, 300), QRect(), {25, 0}, {25, 30}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        showPicture();
        giveCaption(caption);
        parts(game).picture.Image1 = c.image1;
        GameTestAccess::captions(game).DrawCaption(picturePath, c.fields);
        const QImage& scene = game.scene().SceneBitmap();
        EXPECT_EQ(boundsOf(scene, exactly(Qt::green)).topLeft(), c.first);
        EXPECT_EQ(boundsOf(scene, exactly(Qt::blue)).topLeft(), c.second);
    }
}

// Through the composition: the fields that show, and those of the groups that may still win
// points, keep the caption clear at the full view.
TEST_F(CaptionPainterTest, TheFullViewKeepsTheCaptionClearOfTheFields)
{
    parts(game).settings.ShowPoints = 0;
    parts(game).settings.GroupCount = 2;
    parts(game).scoreboard.RefreshGroupFields();
    parts(game).picture.Image1 = QRect(0, 0, 400, 300);
    giveCaption("#140000FFFF0000 Antwort\r\n");
    game.fullView();
    // Round, points and two score fields: 24 + 4 x 25.
    EXPECT_EQ(boundsOf(game.scene().SceneBitmap(), exactly(Qt::blue)).topLeft(), QPoint(25, 124));
}

TEST_F(CaptionPainterTest, AnOpaqueLineFillsItsCellAndDrawsTheLettersInside)
{
    giveCaption("#1E0000FFFF0000 Quiz\r\n");
    const QImage& scene = drawn();
    const QRect box = boundsOf(scene, exactly(Qt::blue));
    // Letters drawn in red over the blue cell, nothing outside it.
    EXPECT_EQ(boundsOf(scene, otherThan(White)), box);
    EXPECT_FALSE(boundsOf(scene.copy(box), [](QColor c) { return c.red() > 200; }).isEmpty());
    EXPECT_GT(box.width(), 40);
    EXPECT_LT(box.width(), 120);
}

TEST_F(CaptionPainterTest, AnEmptyLineLeavesItsSlotEmpty)
{
    giveCaption("#140000FF00FF00 Erste\r\n\r\n#140000FFFF0000 Dritte\r\n");
    const QImage& scene = drawn();
    const QRect first = boundsOf(scene, exactly(Qt::green));
    ASSERT_EQ(first.top(), 0);
    const QImage between = scene.copy(0, first.bottom() + 1, 400, 60 - first.bottom() - 1);
    EXPECT_TRUE(boundsOf(between, otherThan(White)).isEmpty());
}

TEST_F(CaptionPainterTest, UnderscoreAndTheNoBoxColourDrawOnlyTheLetters)
{
    // The opaque line shows where the letters of "Hinweis" go.
    giveCaption("Hinweis\r\n");
    const QRect cell = boundsOf(drawn(), exactly(Qt::black));
    ASSERT_EQ(cell.topLeft(), QPoint(25, 0));

    showPicture();
    giveCaption("_Hinweis\r\n");
    const QImage underscore = drawn();
    EXPECT_TRUE(boundsOf(underscore, exactly(Qt::black)).isEmpty()) << "box drawn";
    const QRect letters = boundsOf(underscore, otherThan(White));
    EXPECT_TRUE(cell.contains(letters));
    EXPECT_LE(letters.left(), cell.left() + 3) << "first letter missing";
    EXPECT_GE(letters.right(), cell.right() - 3) << "last letter missing";

    // The no-box colour keeps the whole text: the same letters, no box of any colour.
    showPicture();
    giveCaption("#0E0000FFFFFFFE Hinweis\r\n");
    EXPECT_EQ(drawn(), underscore);
    EXPECT_EQ(game.scene().FillColor(), QColor(254, 255, 255));
}

TEST_F(CaptionPainterTest, TheFillColourIsTheBoxOfTheLastLineDrawn)
{
    giveCaption("#140000FF00FF00 gruen\r\n_blau auf schwarz\r\n#140000FFFF0000 blau\r\n"
                "#140000FF0000FF\r\n\r\n");
    drawn();
    EXPECT_EQ(game.scene().FillColor(), QColor(0, 0, 255));

    showPicture();
    giveCaption("#140000FF00FF00\r\n\r\n");
    parts(game).settings.CaptionBackColor = 0x808080;
    EXPECT_EQ(drawn(), game.picture().PictureBitmap);
    EXPECT_EQ(game.scene().FillColor(), QColor(128, 128, 128));
}

TEST_F(CaptionPainterTest, AnUnreadableCaptionFileDrawsNothing)
{
    folder.addFolder(QStringLiteral("Bild.jp0"));
    GameTestAccess::scene(game).SetFillColor(Qt::magenta);
    EXPECT_EQ(drawn(), game.picture().PictureBitmap);
    EXPECT_EQ(game.scene().FillColor(), QColor(Qt::black));
}

TEST_F(CaptionPainterTest, WithoutPictureNothingIsDrawnButTheFillColourFollows)
{
    giveCaption("#140000FF00FF00 gruen\r\n");
    GameTestAccess::scene(game).SceneBitmap() = QImage();
    EXPECT_TRUE(drawn().isNull());
    EXPECT_EQ(game.scene().FillColor(), QColor(0, 255, 0));
}

// Without a picture there is no caption, as in the caption editor: neither the file beside
// the folder placeholder nor ".jp0" in the working folder is read, though both exist and
// the same caption beside a picture is drawn.
TEST_F(CaptionPainterTest, NoPictureChosenYetDrawsNothing)
{
    const QByteArray caption("Hinweis\r\n");
    folder.addFile(QStringLiteral("zz__________zz________zz.jp0"), caption);
    folder.addFile(QStringLiteral(".jp0"), caption);
    giveCaption(caption);
    ASSERT_NE(drawn(), game.picture().PictureBitmap) << "the caption shows beside a picture";

    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    for (const QString& path :
         {folder.pathOf(QStringLiteral("zz__________zz________zz.jpg")), QString()}) {
        SCOPED_TRACE(path.toStdString());
        showPicture();
        GameTestAccess::captions(game).DrawCaption(path);
        EXPECT_EQ(game.scene().SceneBitmap(), game.picture().PictureBitmap);
    }
    QDir::setCurrent(previous);
}

TEST_F(CaptionPainterTest, DrawnInTheFullViewOnly)
{
    parts(game).settings.CaptionFontSize = 30;
    parts(game).settings.CaptionFontColor = 0x00FF00; // green
    giveCaption("_Bildtext\r\n");
    const QRect band(25, 0, 150, 45);

    GameTestAccess::ResetReveal(game);
    EXPECT_TRUE(boundsOf(game.scene().SceneBitmap().copy(band), greenish).isEmpty());
    game.uncoverStep();
    EXPECT_TRUE(boundsOf(game.scene().SceneBitmap().copy(band), greenish).isEmpty());

    game.fullView();
    EXPECT_FALSE(boundsOf(game.scene().SceneBitmap().copy(band), greenish).isEmpty());
}

TEST_F(CaptionPainterTest, DrawnWhileCoveredWhenCaptionsShowAtOnce)
{
    parts(game).settings.CaptionAtOnce = true;
    parts(game).settings.CaptionFontSize = 30;
    parts(game).settings.CaptionFontColor = 0x00FF00; // green
    giveCaption("_Bildtext\r\n");

    GameTestAccess::ResetReveal(game);
    const QImage& scene = game.scene().SceneBitmap();
    ASSERT_NE(scene, game.picture().PictureBitmap) << "nothing covered";
    const QRect letters = boundsOf(scene, greenish);
    EXPECT_FALSE(letters.isEmpty());
    EXPECT_TRUE(QRect(25, 0, 150, 45).contains(letters));
}

} // namespace

namespace {

TEST_F(CaptionPainterTest, ACaptionChangedBetweenCompositionsIsDrawnAsItIsNow)
{
    giveCaption("#140000FF00FF00 gruen\r\n");
    drawn();
    EXPECT_EQ(game.scene().FillColor(), QColor(0, 255, 0));

    // Same size, same second: only the content differs.
    showPicture();
    giveCaption("#140000FFFF0000 blaue\r\n");
    drawn();
    EXPECT_EQ(game.scene().FillColor(), QColor(0, 0, 255));

    // A file last changed long ago, rewritten in place with the same size.
    const QByteArray path = QFile::encodeName(folder.pathOf(QStringLiteral("Bild.jp0")));
    const timespec longAgo[2] = {{std::time(nullptr) - 100, 0}, {std::time(nullptr) - 100, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), longAgo, 0), 0);
    drawn();
    EXPECT_EQ(game.scene().FillColor(), QColor(0, 0, 255));
    giveCaption("#140000FF0000FF rote \r\n");
    drawn();
    EXPECT_EQ(game.scene().FillColor(), QColor(255, 0, 0));

    // Gone, then a FIFO in its place: nothing drawn, nothing waits.
    ASSERT_TRUE(QFile::remove(folder.pathOf(QStringLiteral("Bild.jp0"))));
    showPicture();
    EXPECT_EQ(drawn(), game.picture().PictureBitmap);
    ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
    EXPECT_EQ(drawn(), game.picture().PictureBitmap);
}

TEST_F(CaptionPainterTest, LinesFarBelowTheBitmapAreSkippedButStillSetTheFillColour)
{
    QByteArray caption = QByteArray("#14FF000000FF00 erste\r\n");
    caption += QByteArray("#FF0000FF0000FF rot\r\n").repeated(3000);
    caption += "#140000FFFF0000 blau\r\n";
    giveCaption(caption);
    const QImage& image = drawn();
    EXPECT_EQ(game.scene().FillColor(), QColor(0, 0, 255));
    // Only the first line lands on the bitmap.
    EXPECT_EQ(boundsOf(image, exactly(QColor(255, 0, 0))), QRect());
    EXPECT_TRUE(boundsOf(image, exactly(QColor(0, 255, 0))).top() == 0);
}

TEST(CaptionConversions, FontPixelsAndLineTopsTakeEvery32BitValue)
{
    struct Case {
        int points;
        int pixels;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{12, 16}, Case{-12, 16}, Case{24, 32},
                         Case{12287, 16383}, Case{12288, 16384}, Case{22369622, 16384},
                         Case{INT_MAX, 16384}, Case{INT_MIN, 16384}, Case{INT_MIN + 1, 16384}}) {
        SCOPED_TRACE(c.points);
        EXPECT_EQ(captionFontPixels(c.points), c.pixels);
    }

    struct TopCase {
        int size;
        int line;
        int top;
    };
    for (const TopCase c :
         {TopCase{25, 1, 38}, TopCase{25, 3, 112}, TopCase{20, 2, 60}, TopCase{-20, 2, -60},
          TopCase{INT_MAX, 0, 0}, TopCase{INT_MAX, 2, 1 << 29}, TopCase{INT_MIN, 65535, -(1 << 29)},
          TopCase{INT_MAX, INT_MAX, 1 << 29}}) {
        SCOPED_TRACE(testing::Message() << c.size << " line " << c.line);
        EXPECT_EQ(CaptionLineTop(c.size, c.line), c.top);
    }
}

TEST_F(CaptionPainterTest, ExtremeSizesDrawWithoutFailing)
{
    for (const QByteArray header : {"#FF0000FF00FF00", "#000000FF00FF00"}) {
        SCOPED_TRACE(header.constData());
        parts(game).settings.CaptionFontSize = INT_MIN;
        giveCaption(header + " A\r\nplain\r\n");
        showPicture();
        drawn();
        EXPECT_EQ(game.scene().FillColor(), QColor(0, 0, 0));
        parts(game).settings.CaptionFontSize = INT_MAX;
        showPicture();
        drawn();
    }
}

} // namespace
