// Runs on Qt's offscreen platform with two screens side by side, read from
// tests/data/projector_screens.json (QT_QPA_PLATFORM=offscreen:configfile=...): the quiz
// master's laptop, the primary display, and a larger projector to its right.
#include "GameTestAccess.h"
#include "PictureFixtures.h"
#include "TwoScreensTest.h"
#include "buzzers/BuzzLetter.h"
#include "game/Game.h"
#include "game/PictureArea.h"
#include "game/Unit1.h"
#include "pictures/Unit3.h"
#include "platform/QtPlatform.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace PictureFixtures;

namespace {

QScreen* screenNamed(const char* name)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == QLatin1String(name))
            return screen;
    }
    return nullptr;
}

QByteArray plainBitmap(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

class ProjectorTwoScreensTest : public TwoScreensTest {
protected:
    ProjectorTwoScreensTest()
    {
        random.seed(5);
        platform.setMainWindow(&window);
        parts(game).settings.NoiseEnabled = false;
        // The menu bar emptied, as after the first Space: the client area is the window's.
        parts(game).tips.MenuBarVisible = false;
        window.showState();
        EXPECT_TRUE(writeFile(picture, plainBitmap(400, 300, QColor(255, 128, 0))));
    }

    void SetUp() override
    {
        TwoScreensTest::SetUp();
        if (skippedOrFailed())
            return;
        ASSERT_NE(laptop, nullptr);
        ASSERT_NE(projector, nullptr);
        ASSERT_EQ(QGuiApplication::primaryScreen(), laptop);
        // Run at a scale of 2 too, on both screens or on the projector alone: then each of
        // its window pixels has four device pixels. The run says which ratio it set up.
        const double ratio = qEnvironmentVariableIsSet("QUIBLET_PROJECTOR_RATIO")
                                 ? qEnvironmentVariable("QUIBLET_PROJECTOR_RATIO").toDouble()
                                 : 1.0;
        ASSERT_EQ(projector->devicePixelRatio(), ratio);
    }

    void showAt(QPoint topLeft)
    {
        window.move(topLeft);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(20);
    }

    // The client area below the menu bar, on the desktop.
    QRect clientOnDesktop() const
    {
        const QWidget* client = window.centralWidget();
        return QRect(client->mapToGlobal(QPoint(0, 0)), client->size());
    }

    // A 400 x 300 picture fitted to the client area.
    QSize fittedToClient() const
    {
        const QSize client = clientOnDesktop().size();
        const double factor = std::min(client.width() / 400.0, client.height() / 300.0);
        return QSize(int(std::lround(400 * factor)), int(std::lround(300 * factor)));
    }

    // Where the picture area stands on the desktop.
    QRect shownOnDesktop() const
    {
        const PictureArea* area = window.Image1();
        return QRect(area->mapToGlobal(QPoint(0, 0)), area->size());
    }

    // The picture is made in the projector's device pixels, and the picture area shows the
    // scene pixel for pixel.
    void expectDrawnOneToOne()
    {
        const QImage& scene = game.scene().SceneBitmap();
        EXPECT_EQ(scene.size(), shownOnDesktop().size() * projector->devicePixelRatio());
        const QImage shown =
            window.Image1()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown.size(), scene.size());
        EXPECT_TRUE(shown == scene) << "the picture area does not show the scene 1:1";
    }

    QScreen* laptop = screenNamed("Bildschirm");
    QScreen* projector = screenNamed("Projektor");
    QtPlatform platform;
    Random random;
    Game game{platform, random};
    TForm1 window{game};
    QTemporaryDir folder;
    QString picture = folder.filePath(QStringLiteral("orange.bmp"));
};

TEST_F(ProjectorTwoScreensTest, FullScreenOnTheProjectorCentresThePictureThere)
{
    showAt(projector->geometry().topLeft() + QPoint(100, 100));
    ASSERT_EQ(window.screen(), projector);
    EXPECT_EQ(platform.windowScreen().geometry, projector->geometry());

    QTest::keyClick(&window, Qt::Key_F11);
    QTest::qWait(20);
    ASSERT_TRUE(window.isFullScreen());
    EXPECT_EQ(window.geometry(), projector->geometry());

    game.BildLadenNachGbmp(picture);
    QTest::qWait(20);
    // Fitted to what shows of the picture area, and centred in it.
    ASSERT_TRUE(projector->geometry().contains(clientOnDesktop()));
    EXPECT_EQ(shownOnDesktop().size(), fittedToClient());
    EXPECT_EQ(shownOnDesktop().center(), clientOnDesktop().center());
    expectDrawnOneToOne();
}

TEST_F(ProjectorTwoScreensTest, MovingToTheProjectorFitsThePictureThere)
{
    TForm3 cutOut(game);
    window.setOtherWindows(nullptr, &cutOut, nullptr);
    EXPECT_EQ(cutOut.pos(), QPoint(laptop->geometry().right() + 1 - 140, 0));
    showAt(QPoint(100, 100));
    ASSERT_EQ(window.screen(), laptop);
    game.BildLadenNachGbmp(picture);
    game.uncoverStep();
    const auto covered = parts(game).revealState.Covered;
    const int round = parts(game).scoreboard.Round;
    const int points = parts(game).scoreboard.RemainingPoints;

    window.move(projector->geometry().topLeft() + QPoint(100, 100));
    QTest::qWait(20);
    ASSERT_EQ(window.screen(), projector);
    EXPECT_EQ(cutOut.pos(), QPoint(projector->geometry().right() + 1 - 140, 0));
    QTest::keyClick(&window, Qt::Key_F11);
    QTest::qWait(20);

    ASSERT_TRUE(projector->geometry().contains(clientOnDesktop()));
    EXPECT_EQ(shownOnDesktop().size(), fittedToClient());
    EXPECT_EQ(shownOnDesktop().center(), clientOnDesktop().center());
    EXPECT_EQ(game.revealState().Covered, covered);
    EXPECT_EQ(game.scoreboard().Round, round);
    EXPECT_EQ(game.scoreboard().RemainingPoints, points);
    expectDrawnOneToOne();
}

// The letter of a buzz stays centred over the picture area when the window is resized and
// when it goes to the other screen, without a new buzz.
TEST_F(ProjectorTwoScreensTest, TheBuzzLetterFollowsThePictureArea)
{
    parts(game).settings.GroupCount = 4;
    showAt(QPoint(100, 100));
    ASSERT_EQ(window.screen(), laptop);
    game.BildLadenNachGbmp(picture);
    game.uncoverStep();
    game.buzz(2, std::chrono::steady_clock::now());
    QTest::qWait(20);
    const BuzzLetter* letter = window.buzzLetter();
    ASSERT_EQ(letter->group(), 2);
    const auto expectCentred = [&](const char* when) {
        SCOPED_TRACE(when);
        const QRect area = window.Image1()->geometry();
        EXPECT_TRUE(letter->isVisible());
        EXPECT_TRUE(area.contains(letter->geometry()));
        EXPECT_LE(std::abs(letter->geometry().center().x() - area.center().x()), 1);
        EXPECT_LE(std::abs(letter->geometry().center().y() - area.center().y()), 1);
    };
    expectCentred("on the laptop");

    const QRect before = window.Image1()->geometry();
    window.resize(window.size() + QSize(240, 160));
    QTest::qWait(20);
    ASSERT_NE(window.Image1()->geometry(), before);
    expectCentred("after a resize");

    window.move(projector->geometry().topLeft() + QPoint(100, 100));
    QTest::qWait(20);
    ASSERT_EQ(window.screen(), projector);
    QTest::keyClick(&window, Qt::Key_F11);
    QTest::qWait(20);
    ASSERT_TRUE(window.isFullScreen());
    expectCentred("in full screen on the projector");
    EXPECT_EQ(letter->group(), 2);
}

} // namespace
