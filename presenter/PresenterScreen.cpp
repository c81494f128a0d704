#include "presenter/PresenterScreen.h"

namespace PresenterScreen {

std::optional<std::size_t> ScreenOf(const std::vector<QRect>& screens, const QRect& frame)
{
    std::optional<std::size_t> best;
    long long bestArea = 0;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const QRect shared = screens[i].intersected(frame);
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

Opening ChooseOpening(const std::vector<QRect>& geometries, const std::vector<QRect>& areas,
                      const QRect& mainFrame, bool mainFullScreen)
{
    if (geometries.size() < 2 || areas.size() != geometries.size())
        return {};
    const std::size_t mainScreen = ScreenOf(geometries, mainFrame).value_or(0);
    const std::size_t other = mainScreen == 0 ? 1 : 0;
    if (mainFullScreen)
        return {Opening::Kind::BesideTheGame, QRect(), areas[other]};
    return {Opening::Kind::AskToMoveTheGame, geometries[other], areas[mainScreen]};
}

} // namespace PresenterScreen
