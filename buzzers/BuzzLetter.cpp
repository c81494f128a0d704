#include "buzzers/BuzzLetter.h"

#include "scoring/Groups.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

BuzzLetter::BuzzLetter(QWidget* parent) : QWidget(parent)
{
    // Clicks go through to the picture below, as if the letter were not there.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    m_prepare.setSingleShot(true);
    m_prepare.setInterval(0);
    connect(&m_prepare, &QTimer::timeout, this, [this] { prepare(); });
}

void BuzzLetter::fitTo(const QRect& area, int groups)
{
    const qreal ratio = devicePixelRatioF();
    if (area.size() != m_area.size() || ratio != m_ratio)
        m_letters.clear();
    m_area = area;
    m_ratio = ratio;
    m_groups = std::clamp(groups, 0, Groups::Count);
    placeLayer();
    // Drawing the letters takes a few milliseconds each at 4K: not on the way of the
    // picture or of the resize that brought the new size.
    for (int group = 1; group <= m_groups; ++group) {
        if (!ready(group)) {
            m_prepare.start();
            break;
        }
    }
}

void BuzzLetter::prepare()
{
    for (int group = 1; group <= m_groups; ++group)
        letter(group);
}

void BuzzLetter::showGroup(int group)
{
    if (group == m_group)
        return;
    m_group = group;
    placeLayer();
    setVisible(group != 0);
    update();
}

void BuzzLetter::placeLayer()
{
    if (m_group == 0)
        return;
    const QRect place = letter(m_group).place.translated(m_area.topLeft());
    if (place != geometry())
        setGeometry(place);
}

const BuzzLetter::Letter& BuzzLetter::letter(int group)
{
    auto found = m_letters.find(group);
    if (found == m_letters.end())
        found = m_letters.emplace(group, draw(group)).first;
    return found->second;
}

BuzzLetter::Letter BuzzLetter::draw(int group) const
{
    // Two thirds of the smaller side: readable from the back of the room, and the picture
    // still shows around it.
    const int size = std::max(8, std::min(m_area.width(), m_area.height()) * 2 / 3);
    QFont font = this->font();
    font.setPixelSize(size);
    font.setBold(true);
    QPainterPath path;
    path.addText(0, 0, font, QString(Groups::Letter(group)));
    // Centred in the area, at the same fractional place as if drawn over all of it.
    path.translate(QRectF(QPointF(0, 0), QSizeF(m_area.size())).center() -
                   path.boundingRect().center());
    // A dark outline keeps the letter readable over light and dark pictures alike.
    const int outline = std::max(2, size / 24);
    const qreal reach = outline / 2.0 + 1; // round joins, and a pixel for the antialiasing
    const QRect place = path.boundingRect()
                            .adjusted(-reach, -reach, reach, reach)
                            .toAlignedRect()
                            .intersected(QRect(QPoint(0, 0), m_area.size()));

    Letter letter;
    letter.place = place;
    letter.image =
        QImage((QSizeF(place.size()) * m_ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    letter.image.setDevicePixelRatio(m_ratio);
    letter.image.fill(Qt::transparent);
    QPainter painter(&letter.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-place.topLeft());
    painter.setPen(QPen(Qt::black, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Groups::Colour(group));
    painter.drawPath(path);
    return letter;
}

void BuzzLetter::paintEvent(QPaintEvent*)
{
    if (m_group == 0)
        return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), letter(m_group).image);
}
