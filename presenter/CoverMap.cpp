/*
 * Draws the cover pieces as a small map, dark grey where covered and green where open:
 * setCovered() keeps a copy of the state and asks for a repaint, and paintEvent() draws from that
 * copy at the widget's current size.
 */
#include "presenter/CoverMap.h"

#include "game/CoverGeometry.h"

#include <QPainter>

const QColor CoverMap::CoveredColor(70, 70, 70);
const QColor CoverMap::OpenColor(150, 210, 150);

CoverMap::CoverMap(QWidget* parent) : QWidget(parent)
{
    setMinimumSize(sizeHint());
    setToolTip(QStringLiteral("Dunkel: noch verdeckt"));
}

void CoverMap::setCovered(const std::array<std::uint8_t, CoverTile::Count>& covered)
{
    // The presenter's window passes the state on after each change of the game, so an unchanged
    // one must not cost a repaint.
    if (covered == m_covered)
        return;
    m_covered = covered;
    update();
}

void CoverMap::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1));
    const int w = width();
    const int h = height();
    const auto colourOf = [this](int k) { return m_covered[k] ? CoveredColor : OpenColor; };
    // The same geometry as the covers over the picture, the oval last as in the scene.
    for (int k = CoverTile::FirstSector; k <= CoverTile::LastSector; ++k) {
        painter.setBrush(colourOf(k));
        painter.drawPolygon(CoverGeometry::Triangle(k, w, h));
    }
    painter.setBrush(colourOf(CoverTile::Oval));
    painter.drawEllipse(CoverGeometry::OvalBounds(w, h));
}
