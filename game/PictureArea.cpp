#include "game/PictureArea.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

PictureArea::PictureArea(const QImage& scene, QWidget* parent) : QWidget(parent), m_scene(scene)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The release handler opens the pop-up menu itself, after the click has been counted.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void PictureArea::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::black);
    if (!m_scene.isNull())
        painter.drawImage(QPoint(0, 0), m_scene);
}

void PictureArea::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (onPress)
        onPress();
}

void PictureArea::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (onRelease)
        onRelease(event->button(), event->globalPosition().toPoint());
}
