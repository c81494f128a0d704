/*
 * Accepting the press makes this label the mouse grabber, so the release arrives here even after
 * the pointer has left it; hence the rectangle test before clicked() is emitted.
 */
#include "scoring/ClickPanel.h"

#include <QMouseEvent>

ClickPanel::ClickPanel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setAttribute(Qt::WA_NoMousePropagation);
}

void ClickPanel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void ClickPanel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
