/*
 * Posts itself an event of its own registered type and plays the buzz when that event is
 * delivered, so the tone needs a running event loop.
 */
#include "buzzers/BuzzTone.h"

#include "scoring/Wavton.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

const auto StartEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

} // namespace

BuzzTone::BuzzTone(Platform& platform) : m_platform(platform) {}

void BuzzTone::startAfterRepaint()
{
    QCoreApplication::postEvent(this, new QEvent(StartEvent), Qt::LowEventPriority - 1);
}

bool BuzzTone::event(QEvent* event)
{
    if (event->type() != StartEvent)
        return QObject::event(event);
    Wavton(m_platform).PlayBuzz();
    return true;
}
