#include "pictures/PictureLoader.h"

#include "game/Game.h"

// Placeholder until decoding lands: advances the round and covers the current picture.
void PictureLoader::BildLadenNachGbmp(const QString& path)
{
    m_game.scoreboard.NextRound();
    m_game.shownList.append(path);
    m_game.settings.CurrentPicturePath = path;
    m_game.reveal.ResetReveal();
}

double PictureLoader::FitFactor(QSize, const MainWindowMetrics&) { return 1.0; }

void PictureLoader::ScalePicture(const QImage&, double) {}

void PictureLoader::CenterPicture() {}
