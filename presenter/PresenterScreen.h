#pragma once

#include <QRect>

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

} // namespace PresenterScreen
