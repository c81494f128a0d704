#pragma once

#include "buzzers/BuzzState.h"

#include <QStringList>

#include <chrono>

// The buzz order as the quiz master's window lists it: one entry per buzz, earliest first,
// with its delay after the first in milliseconds and a mark for a group locked out. An
// entry holds no breaking space, so a list that wraps never splits one.
namespace BuzzOrder {

inline const QString LockedOutMark = QStringLiteral("\u00A0falsch");

inline QStringList Entries(const BuzzState& state)
{
    QStringList entries;
    if (state.order.empty())
        return entries;
    const BuzzState::Clock::time_point first = state.order.front().when;
    int place = 0;
    for (const BuzzState::Buzz& b : state.order) {
        const long long delay =
            std::chrono::duration_cast<std::chrono::milliseconds>(b.when - first).count();
        QString entry =
            QString::number(++place) + QStringLiteral(".\u00A0") + QString(Groups::Letter(b.group));
        entry += place == 1 ? QStringLiteral("\u00A0erster")
                            : QStringLiteral("\u00A0+") + QString::number(delay) +
                                  QStringLiteral("\u00A0ms");
        if (state.lockedOut[b.group])
            entry += LockedOutMark;
        entries << entry;
    }
    return entries;
}

} // namespace BuzzOrder
