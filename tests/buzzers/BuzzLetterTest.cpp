#include "buzzers/BuzzLetter.h"
#include "FakePlatform.h"
#include "LoadedPicture.h"
#include "PlainPicture.h"
#include "SeededGame.h"
#include "game/Game.h"
#include "game/PictureArea.h"
#include "game/Unit1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The main window with four groups and a covered picture, fed keys with the window
// system's time stamps; the fake platform reads a stamp as milliseconds after its epoch.
class BuzzLetterTest : public testing::Test, protected SeededGame {
protected:
    BuzzLetterTest()
    {
        random.seed(7);
        parts(game).settings.GroupCount = 4;
        loadPlainPicture(game, folder, 240, 180, Qt::darkGreen);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void press(int key, unsigned long stamp, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        event.setTimestamp(stamp);
        QApplication::sendEvent(&window, &event);
    }

    // Whether the letter layer shows the group's colour anywhere.
    bool showsColourOf(int group)
    {
        const QImage shown = window.buzzLetter()->grab().toImage();
        const QRgb wanted = Groups::Colour(group).rgb();
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if ((shown.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF))
                    return true;
            }
        }
        return false;
    }

    ScratchFolder folder;
    TForm1 window{game};
};

// Main row and keypad digits buzz for their groups, 0 for J; the letters of a hidden group
// do nothing.
TEST_F(BuzzLetterTest, DigitKeysBuzzForTheirGroups)
{
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        int group; // 0: no buzz
    };
    const Case cases[] = {
        {"1 on the main row", Qt::Key_1, Qt::NoModifier, 1},
        {"4 on the keypad", Qt::Key_4, Qt::KeypadModifier, 4},
        {"5: group E is not playing", Qt::Key_5, Qt::NoModifier, 0},
        {"0: group J is not playing", Qt::Key_0, Qt::KeypadModifier, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        parts(game).buzzes = BuzzState();
        press(c.key, 1000);
        if (c.group == 0) {
            EXPECT_TRUE(game.buzzes().order.empty());
            continue;
        }
        ASSERT_EQ(game.buzzes().order.size(), 1u);
        EXPECT_EQ(game.buzzes().order[0].group, c.group);
        EXPECT_EQ(game.buzzes().order[0].when,
                  platform.eventEpoch + std::chrono::milliseconds(1000));
    }
    parts(game).settings.GroupCount = 10;
    parts(game).buzzes = BuzzState();
    press(Qt::Key_0, 1000);
    ASSERT_EQ(game.buzzes().order.size(), 1u);
    EXPECT_EQ(game.buzzes().order[0].group, 10);
}

// The letter shows at once over the picture, in the group's colour, without a new
// composition of the scene; it follows the turn and goes with the full view.
TEST_F(BuzzLetterTest, TheLetterFollowsTheTurnAndGoesWithTheFullView)
{
    const unsigned long generation = game.scene().Generation();
    press(Qt::Key_3, 500);
    // Pressed later, stamped earlier: B was first.
    press(Qt::Key_2, 420);
    BuzzLetter* letter = window.buzzLetter();
    EXPECT_TRUE(letter->isVisible());
    EXPECT_EQ(letter->group(), 2);
    // A layer only as large as the letter, centred over the picture area.
    const QRect area = window.Image1()->geometry();
    EXPECT_TRUE(area.contains(letter->geometry()));
    EXPECT_LT(letter->width(), area.width());
    EXPECT_LE(std::abs(letter->geometry().center().x() - area.center().x()), 1);
    EXPECT_LE(std::abs(letter->geometry().center().y() - area.center().y()), 1);
    EXPECT_TRUE(showsColourOf(2));
    EXPECT_FALSE(showsColourOf(3));
    EXPECT_EQ(game.scene().Generation(), generation);

    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_EQ(letter->group(), 2) << "an uncover step waits for the judgement";
    QTest::keyClick(&window, Qt::Key_Backspace);
    EXPECT_EQ(letter->group(), 3);
    EXPECT_TRUE(showsColourOf(3));
    QTest::keyClick(&window, Qt::Key_Return);
    EXPECT_FALSE(letter->isVisible());
}

// A held digit repeats its press; the buzz counts once and the repeats tell nobody.
TEST_F(BuzzLetterTest, AHeldDigitBuzzesOnce)
{
    int notices = 0;
    QObject::connect(&game, &Game::changed, [&notices] { ++notices; });
    press(Qt::Key_1, 100);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(&window, &repeat);
    EXPECT_EQ(game.buzzes().order.size(), 1u);
    EXPECT_EQ(notices, 1);
}

// The letter over the picture area, each letter drawn once for the area's size; the
// surroundings are grey so that the letter's own pixels can be compared.
class BuzzLetterLayerTest : public testing::Test {
protected:
    BuzzLetterLayerTest()
    {
        surroundings.setAutoFillBackground(true);
        QPalette palette = surroundings.palette();
        palette.setColor(QPalette::Window, Grey);
        surroundings.setPalette(palette);
        surroundings.resize(700, 500);
    }

    // The letter as drawn straight over the whole area: a path two thirds of the smaller
    // side, centred, outlined in black.
    QImage reference(const QRect& area, int group) const
    {
        QImage image(surroundings.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Grey);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(area.topLeft());
        const int size = std::min(area.width(), area.height()) * 2 / 3;
        QFont font = letter.font();
        font.setPixelSize(size);
        font.setBold(true);
        QPainterPath path;
        path.addText(0, 0, font, QString(Groups::Letter(group)));
        path.translate(QRectF(QPointF(0, 0), QSizeF(area.size())).center() -
                       path.boundingRect().center());
        painter.setPen(
            QPen(Qt::black, std::max(2, size / 24), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Groups::Colour(group));
        painter.drawPath(path);
        return image;
    }

    static int largestDifference(const QImage& a, const QImage& b)
    {
        const QImage x = a.convertToFormat(QImage::Format_RGB32);
        const QImage y = b.convertToFormat(QImage::Format_RGB32);
        int largest = 0;
        for (int row = 0; row < x.height(); ++row) {
            for (int column = 0; column < x.width(); ++column) {
                const QRgb p = x.pixel(column, row);
                const QRgb q = y.pixel(column, row);
                largest =
                    std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
            }
        }
        return largest;
    }

    static constexpr QRgb Grey = 0xFF808080;
    QWidget surroundings;
    BuzzLetter letter{&surroundings};
};

// The letter looks as if drawn over the whole picture area, at the area's size before and
// after the area changes (the letters are drawn anew), for areas of odd and even sizes.
TEST_F(BuzzLetterLayerTest, LooksAsDrawnOverTheWholeAreaAtEachSize)
{
    const struct {
        const char* name;
        QRect area;
        int group;
    } cases[] = {
        {"a wide area", QRect(10, 24, 400, 260), 1},
        {"the area grown", QRect(10, 24, 680, 470), 1},
        {"odd sizes, off the origin", QRect(33, 7, 321, 187), 4},
        {"a narrow area: the width decides", QRect(0, 0, 150, 480), 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        letter.fitTo(c.area, 10);
        letter.showGroup(0);
        letter.showGroup(c.group);
        const QRect layer = letter.geometry();
        EXPECT_TRUE(c.area.contains(layer));
        EXPECT_LT(layer.width() * layer.height(), c.area.width() * c.area.height() / 2)
            << "the layer is to be only as large as the letter";
        EXPECT_LE(largestDifference(surroundings.grab().toImage(), reference(c.area, c.group)), 2);
    }
}

// The playing groups' letters are drawn after the events waiting when the area becomes
// known, before any buzz; a new size drops them and draws them again.
TEST_F(BuzzLetterLayerTest, TheLettersAreReadyBeforeTheBuzz)
{
    letter.fitTo(QRect(0, 0, 300, 200), 3);
    EXPECT_FALSE(letter.ready(1)) << "not on the way of the picture that brought the size";
    QCoreApplication::processEvents();
    for (int group = 1; group <= 3; ++group)
        EXPECT_TRUE(letter.ready(group)) << group;
    EXPECT_FALSE(letter.ready(4)) << "group D does not play";

    letter.fitTo(QRect(20, 0, 300, 200), 3);
    EXPECT_TRUE(letter.ready(1)) << "a move keeps the letters";
    letter.fitTo(QRect(0, 0, 310, 200), 3);
    EXPECT_FALSE(letter.ready(1));
    QCoreApplication::processEvents();
    EXPECT_TRUE(letter.ready(3));
}

} // namespace
