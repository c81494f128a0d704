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

TEST(PictureArea, WithoutASceneAllIsBlack)
{
    const QImage shown = shownBy(QImage());
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(99, 79), QColor(Qt::black));
}

} // namespace
