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

} // namespace PresenterScreen
