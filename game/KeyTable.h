#pragma once

#include <QAction>
#include <QKeySequence>
#include <QList>

#include <optional>
#include <vector>

// Every key of the game's windows in one table: which operation it runs in the main window
// and in the quiz master's window, how it gets there, and whether it hides the standings
// board. The windows look their keys up here and only say what each operation does there.
namespace KeyTable {

enum class Operation {
    Uncover,
    FullView,
    Undo,
    Presenter,
    Standings,
    FullScreen,
    BlackScreen,
    // Esc: leaves full screen and brings back the menu bar.
    Leave,
    // A digit: its group buzzes, at the key event's own time.
    Buzz,
    // Backspace: the group with the turn answered wrong.
    JudgeWrong,
    // A letter: its group gets the points on offer, while its button shows.
    Award,
};

// How a key reaches its operation in one window; a key may come both ways.
enum Trigger : unsigned {
    Nowhere = 0,
    // An action's shortcut, on the press, also while the menu bar's entries are hidden.
    Shortcut = 1,
    // The key's press; a held key's repeats do nothing.
    Press = 2,
    // The key's release, and only when its press reached the window: closing a dialog with
    // Enter, Esc or a letter leaves the release to the window below.
    Release = 4,
};

// Keys that stand for a group: its digit (1..9, 0 for the tenth) or its letter (A..J).
enum class GroupKeys { None, Digits, Letters };

enum class Window { Main, Presenter };

// Held down, a shortcut runs again with each repeat, or only once.
enum class Repeat { Runs, Once };

struct Row {
    Operation operation;
    QList<QKeySequence> keys; // empty for a row of group keys
    GroupKeys groupKeys;
    unsigned main;      // Trigger flags in the main window
    unsigned presenter; // Trigger flags in the quiz master's window
    Repeat repeat;
    // Its release hides the standings board, whose press came while the board showed;
    // while the board shows, no key of its window runs anything else.
    bool hidesStandings;
};

const std::vector<Row>& Rows();

// The shortcut of the rows of an operation in a window (empty when none).
QList<QKeySequence> Shortcuts(Operation operation, Window window);
// Whether the operation's shortcut in that window runs once however long it is held.
bool RunsOnce(Operation operation);
// Gives the action the operation's shortcuts in that window, and runs it once or with each
// repeat while held, as the table says.
void Bind(QAction& action, Operation operation, Window window);

// A key found in the table: its operation and, for a group key, group 1..10 (else 0).
struct Hit {
    Operation operation;
    int group = 0;
};
// The row of a key code (Qt's, without modifiers) that the window runs on this trigger.
std::optional<Hit> Find(int key, Window window, Trigger trigger);
// Whether a key's release hides the standings board.
bool HidesStandings(int key);

} // namespace KeyTable
