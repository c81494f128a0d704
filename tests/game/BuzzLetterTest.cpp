#include "game/BuzzLetter.h"
#include "FakePlatform.h"
#include "PlainPicture.h"
#include "game/Game.h"
#include "game/PictureArea.h"
#include "game/Unit1.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The main window with four groups and a covered picture, fed keys with the window
// system's time stamps; the fake platform reads a stamp as milliseconds after its epoch.
class BuzzLetterTest : public testing::Test {
protected:
    BuzzLetterTest()
    {
        random.seed(7);
        parts(game).settings.GroupCount = 4;
        givePlainPicture(game, 240, 180, Qt::darkGreen);
        parts(game).scoreboard.NextRound();
        GameTestAccess::ResetReveal(game);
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

    FakePlatform platform;
    Random random;
    Game game{platform, random};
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
    EXPECT_EQ(letter->geometry(), window.Image1()->geometry());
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

} // namespace
