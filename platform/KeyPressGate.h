#pragma once

#include <QKeyEvent>
#include <QSet>

// A window acts on a key's release only when the key's press reached that window: closing
// a dialog with Enter, Esc or a letter leaves the release to the window below, and it must
// not act on it. A held key's repeats are neither presses nor releases.
class KeyPressGate {
public:
    // A press, or the shortcut override that asks about one, reached the window.
    void pressed(const QKeyEvent& event)
    {
        if (!event.isAutoRepeat())
            m_pressed.insert(event.key());
    }
    // A release: true when its press reached the window. The press is forgotten.
    bool released(const QKeyEvent& event)
    {
        return !event.isAutoRepeat() && m_pressed.remove(event.key());
    }
    void clear() { m_pressed.clear(); }

private:
    QSet<int> m_pressed;
};
