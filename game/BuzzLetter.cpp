#include "game/BuzzLetter.h"

#include "scoring/Groups.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

BuzzLetter::BuzzLetter(QWidget* parent) : QWidget(parent)
{
    // Clicks go through to the picture below, as if the letter were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void BuzzLetter::showGroup(int group)
{
    if (group == m_group)
        return;
    m_group = group;
    setVisible(group != 0);
    update();
}

void BuzzLetter::paintEvent(QPaintEvent*)
{
    if (m_group == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Two thirds of the smaller side: readable from the back of the room, and the picture
    // still shows around it.
    const int size = std::max(8, std::min(width(), height()) * 2 / 3);
    QFont font = painter.font();
    font.setPixelSize(size);
    font.setBold(true);
    QPainterPath path;
    path.addText(0, 0, font, QString(Groups::Letter(m_group)));
    const QRectF bounds = path.boundingRect();
    path.translate(QRectF(rect()).center() - bounds.center());
    // A dark outline keeps the letter readable over light and dark pictures alike.
    painter.setPen(
        QPen(Qt::black, std::max(2, size / 24), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Groups::Colour(m_group));
    painter.drawPath(path);
}
