#pragma once

#include <QRect>
#include <QString>

#include <optional>
#include <vector>

// Where the quiz master's own window opens, so that the room never sees it: on a screen
// other than the one that shows the main window.
namespace PresenterScreen {

// The screen that shows the largest part of the frame, or nothing when it shows none.
std::optional<std::size_t> ScreenOf(const std::vector<QRect>& screens, const QRect& frame);

// The area of the first screen that does not show the main window; nothing when there is
// only one screen.
std::optional<QRect> ChooseArea(const std::vector<QRect>& screens, const QRect& mainFrame);

// How F2 may open the quiz master's window. A screen is the room's only while the main window
// fills it; any other may be the room's too, so the quiz master is asked before the window
// opens anywhere else.
struct Opening {
    enum class Kind {
        // The main window fills its screen: the quiz master's window opens on another, unasked.
        BesideTheGame,
        // Several screens, the main window fills none: asked first whether the game goes full
        // screen on another screen and the quiz master's window opens where the game was.
        AskToMoveTheGame,
        // One screen: asked first whether the window may open over the room's view.
        AskToCoverTheGame,
    };
    Kind kind = Kind::AskToCoverTheGame;
    // The screen the game goes to, whole (AskToMoveTheGame).
    QRect gameScreen;
    // The free area where the quiz master's window opens (BesideTheGame, AskToMoveTheGame).
    QRect presenterArea;
    // Their positions in the list of screens, for the question to name them.
    std::size_t gameIndex = 0;
    std::size_t presenterIndex = 0;

    bool operator==(const Opening&) const = default;
};

// Whether an output name is a laptop's own panel ("eDP-1", "LVDS1", "DSI-1"): the quiz
// master's screen, never the room's.
bool IsBuiltIn(const QString& name);

// The screens' whole and free areas, the primary display first, the main window's frame and
// which screens are built in (empty when not known). Asked to move the game, the room's
// screen is an outside one where a built-in panel tells them apart, else the screen the
// game is not on; the quiz master's window goes to the other.
Opening ChooseOpening(const std::vector<QRect>& geometries, const std::vector<QRect>& areas,
                      const QRect& mainFrame, bool mainFullScreen,
                      const std::vector<bool>& builtIn = {});

} // namespace PresenterScreen
