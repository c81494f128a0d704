#include "FakePlatform.h"
#include "GameTestAccess.h"
#include "ScratchFolder.h"
#include "SeededGame.h"
#include "VirtualPads.h"
#include "app/StartUp.h"
#include "buzzers/BuzzLetter.h"
#include "buzzers/BuzzOrder.h"
#include "buzzers/SdlControllers.h"
#include "game/Game.h"
#include "game/Unit1.h"
#include "presenter/PresenterWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using Kind = VirtualPads::Kind;
using Row = GameRecord::Row;

// One round of six groups in the windows of a run, wired as the program wires them: four
// game controllers (groups A to D, in connection order, read by the controllers' own timer)
// and two buzzer keys (5 and 6, groups E and F) pressed in the main window with the window
// system's time stamps. The quiz master judges in the main window and in the quiz master's
// window. Run on a real X server by tests/e2e/scripted_round.sh, on any Qt platform else.
class ScriptedRoundTest : public testing::Test, protected SeededGame {
protected:
    ScriptedRoundTest()
    {
        folder.addPicture(QStringLiteral("a.bmp"));
        folder.addPicture(QStringLiteral("b.bmp"));
        GameTestAccess::parts(game).settings.GroupCount = 6;
        GameTestAccess::parts(game).settings.RevealMode = 1;
        GameTestAccess::parts(game).settings.PictureOrder = 1;
        platform.eventEpoch = Clock::now();
        for (int i = 0; i < 4; ++i)
            pads.push_back(virtualPads.plug(Kind::Controller, "Buzzer " + std::to_string(i), 20,
                                            static_cast<Uint16>(i + 1)));
        startUp.connectControllers(controllers, folder.pathOf(QStringLiteral("buzzer.ini")));

        main().resize(900, 700);
        main().show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&main()));
        // One screen: the quiz master's window over the room's is asked first.
        platform.yesNoAnswers.push_back(true);
        main().Moderation1Click();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(presenter()));
        // Beside the main window, so that a screenshot shows both.
        presenter()->move(main().frameGeometry().right() + 20, 0);
        main().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main()));
        // The pads are known before the round starts.
        EXPECT_TRUE(QTest::qWaitFor([this] { return controllers.devices().size() == 4; }));
        game.BildLadenNachGbmp(folder.pathOf(QStringLiteral("a.bmp")));
        // The group buttons and fields come with the main window's first paint.
        EXPECT_TRUE(QTest::qWaitFor([this] { return game.scoreboard().ButtonVisible[6]; }));
    }

    TForm1& main() { return startUp.mainWindow(); }
    PresenterWindow* presenter() { return main().presenterWindow(); }

    // A buzzer key (a digit) pressed at `when`, as the window system stamps it.
    void digit(int key, Clock::time_point when)
    {
        const auto stamp =
            std::chrono::duration_cast<std::chrono::milliseconds>(when - platform.eventEpoch);
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier,
                        QString(QChar(u'0' + key - Qt::Key_0)));
        event.setTimestamp(static_cast<unsigned long>(stamp.count()));
        QApplication::sendEvent(&main(), &event);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        release.setTimestamp(static_cast<unsigned long>(stamp.count()) + 80);
        QApplication::sendEvent(&main(), &release);
    }

    // When a press was made: between `from` and `to`.
    struct Moment {
        Clock::time_point from, to;
    };
    Moment pressPad(int group, int button)
    {
        const Clock::time_point from = Clock::now();
        virtualPads.press(pads[group - 1], button);
        return {from, Clock::now()};
    }
    Moment pressDigit(int key, Clock::time_point when)
    {
        digit(key, when);
        return {when, when};
    }

    // The delay after the first buzz that the order holds at `place`: that of the scripted
    // moments, to within the whole milliseconds that SDL's and the window system's stamps
    // count in.
    void expectDelay(std::size_t place, const Moment& buzz, const Moment& first) const
    {
        using std::chrono::ceil;
        using std::chrono::floor;
        using std::chrono::milliseconds;
        SCOPED_TRACE(testing::Message() << "place " << place + 1);
        EXPECT_GE(delayMs(place), floor<milliseconds>(buzz.from - first.to).count() - 2);
        EXPECT_LE(delayMs(place), ceil<milliseconds>(buzz.to - first.from).count() + 2);
    }

    std::vector<int> order() const
    {
        std::vector<int> groups;
        for (const BuzzState::Buzz& b : game.buzzes().order)
            groups.push_back(b.group);
        return groups;
    }

    long long delayMs(std::size_t place) const
    {
        const std::vector<BuzzState::Buzz>& o = game.buzzes().order;
        return std::chrono::duration_cast<std::chrono::milliseconds>(o[place].when - o[0].when)
            .count();
    }

    QString light(int group) const { return presenterConst()->lightLabel(group)->text(); }
    const PresenterWindow* presenterConst() const
    {
        return const_cast<ScriptedRoundTest*>(this)->presenter();
    }
    // The whole screen, for a person to look at, when QUIBLET_E2E_SHOTS names a folder.
    static void shoot(const QString& name)
    {
        const QString folder = qEnvironmentVariable("QUIBLET_E2E_SHOTS");
        if (folder.isEmpty())
            return;
        // The windows' repaints reach the X server first.
        QTest::qWait(300);
        QGuiApplication::primaryScreen()->grabWindow(0).save(folder + u'/' + name);
    }

    int letter() { return main().buzzLetter()->isVisible() ? main().buzzLetter()->group() : 0; }

    ScratchFolder folder;
    VirtualPads virtualPads;
    std::vector<int> pads;
    SdlControllers controllers;
    StartUp startUp{game, platform};
};

TEST_F(ScriptedRoundTest, FirstBuzzWinsWrongPassesTheTurnRightAwardsTheBuzzMoment)
{
    constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, F = 6;
    ASSERT_TRUE(controllers.available());
    // The runner names the platform it meant (a real X server), so a fallback shows.
    if (qEnvironmentVariableIsSet("QUIBLET_ROUND_PLATFORM")) {
        EXPECT_EQ(QGuiApplication::platformName(), qEnvironmentVariable("QUIBLET_ROUND_PLATFORM"));
    }
    QTest::keyClick(&main(), Qt::Key_Space);
    QTest::keyClick(&main(), Qt::Key_Space);
    ASSERT_EQ(game.scoreboard().RemainingPoints, 14);
    for (int g = A; g <= F; ++g)
        EXPECT_EQ(light(g), PresenterWindow::LightText(int(BuzzRound::Light::Armed))) << g;
    EXPECT_EQ(presenter()->lightLabel(7)->isVisible(), false) << "group G does not play";

    // C's pad is pressed first, but its press waits for the controllers' next read, while
    // E's key, stamped 2 ms later, is handled at once: C was first all the same. Then A's
    // pad and F's key, F again handled before A.
    const Moment c = pressPad(C, SDL_CONTROLLER_BUTTON_A);
    const Moment e = pressDigit(Qt::Key_5, c.to + std::chrono::milliseconds(3));
    EXPECT_EQ(order(), std::vector<int>{E}) << "the key is handled before the pad is read";
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const Moment a = pressPad(A, SDL_CONTROLLER_BUTTON_B);
    const Moment f = pressDigit(Qt::Key_6, a.to + std::chrono::milliseconds(20));
    ASSERT_TRUE(QTest::qWaitFor([this] { return game.buzzes().order.size() == 4; }));
    EXPECT_EQ(order(), (std::vector<int>{C, E, A, F}));
    expectDelay(1, e, c);
    expectDelay(2, a, c);
    expectDelay(3, f, c);

    // The room sees C's letter; the quiz master sees the order with the delays, C's turn at
    // the points of its buzz, and the lights.
    QTRY_COMPARE(letter(), C);
    shoot(QStringLiteral("1-c-first.png"));
    const QString list = presenter()->buzzOrderLabel()->text();
    EXPECT_TRUE(list.startsWith(QStringLiteral("Buzzer: C ist dran (14 Punkte)\n")))
        << qPrintable(list);
    EXPECT_TRUE(list.endsWith(BuzzOrder::Entries(game.buzzes()).join(QStringLiteral("   "))));
    EXPECT_TRUE(list.contains(QStringLiteral("1.\u00A0C\u00A0erster")));
    EXPECT_TRUE(list.contains(QStringLiteral("2.\u00A0E\u00A0+") + QString::number(delayMs(1)) +
                              QStringLiteral("\u00A0ms")));
    EXPECT_TRUE(list.contains(QStringLiteral("4.\u00A0F\u00A0+") + QString::number(delayMs(3)) +
                              QStringLiteral("\u00A0ms")));
    const QString buzzed = PresenterWindow::LightText(int(BuzzRound::Light::Buzzed));
    const QString armed = PresenterWindow::LightText(int(BuzzRound::Light::Armed));
    const QString lockedOut = PresenterWindow::LightText(int(BuzzRound::Light::LockedOut));
    for (int g : {C, E, A, F})
        EXPECT_EQ(light(g), buzzed) << g;
    for (int g : {B, D})
        EXPECT_EQ(light(g), armed) << g;
    EXPECT_TRUE(presenter()->rightButton()->isEnabled());

    // Space waits for the judgement; so does C's second press.
    const auto covered = game.revealState().Covered;
    QTest::keyClick(&main(), Qt::Key_Space);
    virtualPads.press(pads[C - 1], SDL_CONTROLLER_BUTTON_X);
    QTest::qWait(20);
    EXPECT_EQ(game.revealState().Covered, covered);
    EXPECT_EQ(game.scoreboard().RemainingPoints, 14);
    EXPECT_EQ(order(), (std::vector<int>{C, E, A, F}));

    // Wrong: Backspace in the room's window locks C out and E has the turn; "Falsch" in the
    // quiz master's window does the same for E, and A has it.
    QTest::keyClick(&main(), Qt::Key_Backspace);
    QTRY_COMPARE(letter(), E);
    EXPECT_EQ(light(C), lockedOut);
    QTest::mouseClick(presenter()->wrongButton(), Qt::LeftButton);
    QTRY_COMPARE(letter(), A);
    EXPECT_EQ(light(E), lockedOut);
    shoot(QStringLiteral("2-a-after-two-wrong.png"));
    EXPECT_TRUE(presenter()->buzzOrderLabel()->text().startsWith(
        QStringLiteral("Buzzer: A ist dran (14 Punkte)")));

    // B's pad is pulled out in the middle of the round; D's keeps its group and buzzes last.
    virtualPads.unplug(pads[B - 1]);
    ASSERT_TRUE(QTest::qWaitFor([this] { return controllers.devices().size() == 3; }));
    EXPECT_EQ(light(B), armed) << "the group still plays, with a key or another pad";
    virtualPads.press(pads[D - 1], SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(QTest::qWaitFor([this] { return game.buzzes().order.size() == 5; }));
    EXPECT_EQ(order(), (std::vector<int>{C, E, A, F, D}));
    EXPECT_EQ(letter(), A) << "D is behind A";

    // Right: the full view and A's award at the points on offer at A's buzz.
    QTest::mouseClick(presenter()->rightButton(), Qt::LeftButton);
    QTRY_VERIFY(!main().buzzLetter()->isVisible());
    EXPECT_FALSE(game.revealState().anyCovered());
    EXPECT_EQ(game.scoreboard().Scores[A], 14);
    for (int g : {B, C, D, E, F})
        EXPECT_EQ(game.scoreboard().Scores[g], 0) << g;
    // The record: the wrong answers as rows of 0 points, then the round with A's award.
    std::vector<Row> rows = game.record().rows();
    for (Row& row : rows)
        row.picture.clear();
    EXPECT_EQ(rows, (std::vector<Row>{{Row::Kind::Wrong, 1, {}, C, 0},
                                      {Row::Kind::Wrong, 1, {}, E, 0},
                                      {Row::Kind::Round, 1, {}, A, 14}}));
    EXPECT_FALSE(presenter()->rightButton()->isEnabled());
    shoot(QStringLiteral("3-a-right.png"));

    // The next picture: no buzzes, nobody locked out, every playing group armed again.
    QTest::keyClick(&main(), Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([this] { return game.buzzes().order.empty(); }));
    EXPECT_EQ(game.settings().CurrentPicturePath, folder.pathOf(QStringLiteral("b.bmp")));
    for (int g = A; g <= F; ++g)
        EXPECT_EQ(light(g), armed) << g;
    EXPECT_FALSE(presenter()->buzzOrderLabel()->text().contains(u'\n'));
    digit(Qt::Key_3, Clock::now());
    QTRY_COMPARE(letter(), C);
}

} // namespace
