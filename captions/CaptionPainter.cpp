#include "captions/CaptionPainter.h"

#include "game/Game.h"

void CaptionPainter::DrawCaption(const QString& picturePath)
{
    Q_UNUSED(picturePath);
    // The caption pass sets the default caption background as the fill colour even when
    // there is no caption to draw; later covers take that colour.
    m_game.scene.SetFillColor(toQColor(m_game.settings.CaptionBackColor));
}
