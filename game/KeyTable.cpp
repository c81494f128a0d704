#include "game/KeyTable.h"

#include "scoring/Groups.h"

namespace KeyTable {

const std::vector<Row>& Rows()
{
    // The quiz master's window takes the operations on their shortcuts (Enter on the press)
    // and the keys of the buzzers as the main window does; Esc is the main window's alone.
    // One row a line, in columns: operation, keys, group keys, how the key comes in the main
    // window and in the quiz master's window, held down, whether it hides the standings.
    // clang-format off
    static const std::vector<Row> rows = {
        {Operation::Uncover,     {Qt::Key_Space},                      GroupKeys::None,    Shortcut,            Shortcut, Repeat::Runs, true},
        // What presentation clickers send for "next": Page Down or an arrow key.
        {Operation::Uncover,     {Qt::Key_PageDown, Qt::Key_Right,
                                  Qt::Key_Down},                       GroupKeys::None,    Shortcut,            Shortcut, Repeat::Runs, false},
        {Operation::FullView,    {Qt::Key_Return, Qt::Key_Enter},      GroupKeys::None,    Shortcut | Release,  Shortcut, Repeat::Runs, false},
        {Operation::Undo,        {Qt::CTRL | Qt::Key_Z},               GroupKeys::None,    Shortcut,            Shortcut, Repeat::Runs, false},
        {Operation::Presenter,   {Qt::Key_F2},                         GroupKeys::None,    Shortcut,            Shortcut, Repeat::Once, false},
        {Operation::Standings,   {Qt::Key_F3},                         GroupKeys::None,    Shortcut,            Shortcut, Repeat::Runs, true},
        // F11, and F5 as presentation software has it.
        {Operation::FullScreen,  {Qt::Key_F11, Qt::Key_F5},            GroupKeys::None,    Shortcut,            Shortcut, Repeat::Once, false},
        {Operation::BlackScreen, {Qt::Key_Period},                     GroupKeys::None,    Release,             Shortcut, Repeat::Once, false},
        {Operation::Leave,       {Qt::Key_Escape},                     GroupKeys::None,    Release,             Nowhere,  Repeat::Runs, true},
        {Operation::Buzz,        {},                                   GroupKeys::Digits,  Press,               Press,    Repeat::Once, false},
        {Operation::JudgeWrong,  {Qt::Key_Backspace},                  GroupKeys::None,    Release,             Release,  Repeat::Once, false},
        {Operation::Award,       {},                                   GroupKeys::Letters, Release,             Release,  Repeat::Once, false},
    };
    // clang-format on
    return rows;
}

namespace {

unsigned triggers(const Row& row, Window window)
{
    return window == Window::Main ? row.main : row.presenter;
}

// The group a key stands for in a row of group keys, 0 for none; 0 too for other rows.
int groupOf(const Row& row, int key)
{
    switch (row.groupKeys) {
    case GroupKeys::Digits:
        return Groups::OfDigitKey(key);
    case GroupKeys::Letters:
        return Groups::OfLetterKey(key);
    case GroupKeys::None:
        break;
    }
    return 0;
}

bool holds(const Row& row, int key)
{
    for (const QKeySequence& sequence : row.keys) {
        if (sequence.count() == 1 && sequence[0].toCombined() == key)
            return true;
    }
    return false;
}

} // namespace

QList<QKeySequence> Shortcuts(Operation operation, Window window)
{
    QList<QKeySequence> keys;
    for (const Row& row : Rows()) {
        if (row.operation == operation && (triggers(row, window) & Shortcut))
            keys += row.keys;
    }
    return keys;
}

bool RunsOnce(Operation operation)
{
    for (const Row& row : Rows()) {
        if (row.operation == operation)
            return row.repeat == Repeat::Once;
    }
    return false;
}

void Bind(QAction& action, Operation operation, Window window)
{
    action.setShortcuts(Shortcuts(operation, window));
    action.setAutoRepeat(!RunsOnce(operation));
}

std::optional<Hit> Find(int key, Window window, Trigger trigger)
{
    for (const Row& row : Rows()) {
        if (!(triggers(row, window) & trigger))
            continue;
        if (const int group = groupOf(row, key))
            return Hit{row.operation, group};
        if (holds(row, key))
            return Hit{row.operation, 0};
    }
    return std::nullopt;
}

bool HidesStandings(int key)
{
    for (const Row& row : Rows()) {
        if (row.hidesStandings && holds(row, key))
            return true;
    }
    return false;
}

} // namespace KeyTable
