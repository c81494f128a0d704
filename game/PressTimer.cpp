/*
 * Measures a click from StartPress to EndPress as a fraction of a day.
 */
#include "game/PressTimer.h"

#include "platform/Platform.h"

void PressTimer::StartPress()
{
    m_pressMs = m_platform.timeOfDayMs();
}

PressTimer::Click PressTimer::EndPress()
{
    const double duration = static_cast<double>(m_platform.timeOfDayMs() - m_pressMs) / MsPerDay;
    // The limit is inclusive: 864 ms is short, 865 ms long.
    return duration <= LongPressLimit ? Click::Short : Click::Long;
}
