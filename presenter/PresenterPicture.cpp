/*
 * Shows an image owned elsewhere, centred on black: refresh() asks for a repaint when the image's
 * cache key differs, and paintEvent() draws into the place worked out by pictureRect().
 */
#include "presenter/PresenterPicture.h"

#include <QPainter>

PresenterPicture::PresenterPicture(const QImage& source, QWidget* parent)
    : QWidget(parent), m_source(source)
{
    setMinimumSize(160, 120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PresenterPicture::refresh()
{
    // Every write to the picture's pixels gives it a new cache key.
    if (m_source.cacheKey() == m_shownKey)
        return;
    m_shownKey = m_source.cacheKey();
    update();
}

QRect PresenterPicture::pictureRect() const
{
    if (m_source.isNull())
        return {};
    const QSize size = m_source.size().scaled(this->size(), Qt::KeepAspectRatio);
    // A 400 x 300 picture in a 1000 x 600 widget becomes 800 x 600 and starts at x = 100, y = 0.
    return {QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size};
}

void PresenterPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (m_source.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(pictureRect(), m_source);
}
