#pragma once

#include <QKeySequence>
#include <QList>

// The keys of the main window's operations, which the quiz master's window takes as well.
namespace MainShortcuts {

// Space, and what presentation clickers send for "next": Page Down or an arrow key.
inline QList<QKeySequence> Uncover()
{
    return {QKeySequence(Qt::Key_Space), QKeySequence(Qt::Key_PageDown),
            QKeySequence(Qt::Key_Right), QKeySequence(Qt::Key_Down)};
}

inline QList<QKeySequence> FullView()
{
    return {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)};
}

inline QList<QKeySequence> Undo()
{
    return {QKeySequence(Qt::CTRL | Qt::Key_Z)};
}

// Opens and closes the quiz master's window.
inline QList<QKeySequence> Presenter()
{
    return {QKeySequence(Qt::Key_F2)};
}

inline QList<QKeySequence> Standings()
{
    return {QKeySequence(Qt::Key_F3)};
}

// F11, and F5 as presentation software has it.
inline QList<QKeySequence> FullScreen()
{
    return {QKeySequence(Qt::Key_F11), QKeySequence(Qt::Key_F5)};
}

} // namespace MainShortcuts
