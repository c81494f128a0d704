#include "game/PictureArea.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

PictureArea::PictureArea(const QImage& scene, QWidget* parent) : QWidget(parent), m_scene(scene)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The release of the right button opens the pop-up menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void PictureArea::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Only what the scene leaves free is painted black: filling all of it first would
    // write every shown pixel twice.
    const QRect shown =
        m_scene.isNull() ? QRect() : QRect(QPoint(0, 0), m_scene.deviceIndependentSize().toSize());
    for (const QRect& free : QRegion(event->rect()).subtracted(shown))
        painter.fillRect(free, Qt::black);
    if (!m_scene.isNull())
        painter.drawImage(QPoint(0, 0), m_scene);
}

void PictureArea::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit pressed(event->button());
}

void PictureArea::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    emit released(event->button(), event->globalPosition().toPoint());
}
