#include "game/PictureArea.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

const QColor Red(200, 30, 40);

QImage shownBy(const QImage& scene)
{
    PictureArea area(scene, nullptr);
    area.resize(100, 80);
    return area.grab().toImage();
}

TEST(PictureArea, ShowsTheSceneAtTheTopLeftAndBlackBeyondIt)
{
    QImage scene(60, 40, QImage::Format_RGB32);
    scene.fill(Red);
    const QImage shown = shownBy(scene);
    EXPECT_EQ(shown.pixelColor(0, 0), Red);
    EXPECT_EQ(shown.pixelColor(59, 39), Red);
    for (const QPoint beyond : {QPoint(60, 0), QPoint(0, 40), QPoint(60, 40), QPoint(99, 79)})
        EXPECT_EQ(shown.pixelColor(beyond), QColor(Qt::black)) << beyond.x() << ", " << beyond.y();
}

// At a ratio of 4/3 a scene of 133 x 100 device pixels takes 99.75 x 75 window pixels: in
// its area of 100 x 75 every device column shows, the last one too.
TEST(PictureArea, AtAFractionalRatioTheLastDeviceColumnShows)
{
    const double ratio = 4.0 / 3.0;
    const QColor Blue(20, 40, 220);
    QImage scene(133, 100, QImage::Format_RGB32);
    scene.fill(Red);
    for (int y = 0; y < scene.height(); ++y)
        scene.setPixelColor(132, y, Blue);
    scene.setDevicePixelRatio(ratio);
    PictureArea area(scene, nullptr);
    area.resize(100, 75);

    // The screen's device pixels: the area's 100 x 75 window pixels at this ratio.
    QImage screen(133, 100, QImage::Format_RGB32);
    screen.setDevicePixelRatio(ratio);
    screen.fill(Qt::white);
    area.render(&screen);
    for (const int y : {0, 50, 99}) {
        EXPECT_EQ(screen.pixelColor(131, y), Red) << y;
        EXPECT_EQ(screen.pixelColor(132, y), Blue) << y;
    }
}

TEST(PictureArea, WithoutASceneAllIsBlack)
{
    const QImage shown = shownBy(QImage());
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(99, 79), QColor(Qt::black));
}

} // namespace
