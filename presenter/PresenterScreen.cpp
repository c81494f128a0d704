/*
 * Chooses between screens given as plain lists of rectangles. ScreenOf() finds the screen that a
 * window's frame lies on; ChooseArea() and ChooseOpening() build on it and take screen 0 when the
 * frame touches none. Positions in the lists identify the screens, so lists passed together must
 * have the same order.
 */
#include "presenter/PresenterScreen.h"

#include <algorithm>

namespace PresenterScreen {

std::optional<std::size_t> ScreenOf(const std::vector<QRect>& screens, const QRect& frame)
{
    std::optional<std::size_t> best;
    long long bestArea = 0;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const QRect shared = screens[i].intersected(frame);
        // Without overlap the area is 0 and never beats the start value; of two equal shares the
        // earlier screen wins.
        const long long area = static_cast<long long>(shared.width()) * shared.height();
        if (area > bestArea) {
            bestArea = area;
            best = i;
        }
    }
    return best;
}

std::optional<QRect> ChooseArea(const std::vector<QRect>& screens, const QRect& mainFrame)
{
    if (screens.size() < 2)
        return std::nullopt;
    // A main window off every screen counts as on the primary one, where it would be moved.
    const std::size_t mainScreen = ScreenOf(screens, mainFrame).value_or(0);
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (i != mainScreen)
            return screens[i];
    }
    return std::nullopt;
}

bool IsBuiltIn(const QString& name)
{
    for (const char* panel : {"eDP", "LVDS", "DSI"}) {
        if (name.startsWith(QLatin1String(panel), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

Opening ChooseOpening(const std::vector<QRect>& geometries, const std::vector<QRect>& areas,
                      const QRect& mainFrame, bool mainFullScreen, const std::vector<bool>& builtIn)
{
    // The default Opening is AskToCoverTheGame, which also answers lists of unequal length.
    if (geometries.size() < 2 || areas.size() != geometries.size())
        return {};
    const std::size_t mainScreen = ScreenOf(geometries, mainFrame).value_or(0);
    const std::size_t other = mainScreen == 0 ? 1 : 0;
    if (mainFullScreen)
        return {Opening::Kind::BesideTheGame, QRect(), areas[other], mainScreen, other};

    std::size_t room = other;
    std::size_t own = mainScreen;
    if (builtIn.size() == geometries.size()) {
        const auto panel = std::find(builtIn.begin(), builtIn.end(), true);
        const auto outside = std::find(builtIn.begin(), builtIn.end(), false);
        // Only a mix of built-in and outside screens tells them apart. With {true, false, false}
        // and the game on screen 2, own is 0 and room stays 2; with the game on screen 0, room
        // becomes 1.
        if (panel != builtIn.end() && outside != builtIn.end()) {
            own = static_cast<std::size_t>(panel - builtIn.begin());
            room = builtIn[mainScreen] ? static_cast<std::size_t>(outside - builtIn.begin())
                                       : mainScreen;
        }
    }
    return {Opening::Kind::AskToMoveTheGame, geometries[room], areas[own], room, own};
}

} // namespace PresenterScreen
