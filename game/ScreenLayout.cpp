#include "game/ScreenLayout.h"

#include "game/Game.h"

bool ScreenLayout::FollowWindowScreen(Refit when)
{
    Platform::Screen& fittedFor = m_game.picture.Screen;
    const Platform::Screen now = m_game.platform.windowScreen();
    const bool otherScreen = now != fittedFor;
    if (fittedFor.geometry.isNull())
        fittedFor = now;
    else if (otherScreen || when == Refit::Always)
        LayOutAgain();
    return otherScreen;
}

void ScreenLayout::LayOutAgain()
{
    m_game.loader.RefitPicture();
    if (m_game.picture.PictureBitmap.isNull())
        return;
    // The composition draws interference squares from the generator and leaves its own
    // fill colour and full-view mark; all three are put back, so the next step draws and
    // colours as it would have without the move.
    const Random generator = m_game.random;
    const QColor fill = m_game.scene.FillColor();
    const bool fullView = m_game.revealState.FullView;
    const bool black = m_game.scene.ShowsBlack();
    m_game.scene.ComposeScene(false);
    if (black)
        m_game.scene.PaintBlack();
    m_game.random = generator;
    m_game.scene.SetFillColor(fill);
    m_game.revealState.FullView = fullView;
}
