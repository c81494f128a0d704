#include "pictures/PictureNavigator.h"

#include "game/Game.h"

void PictureNavigator::UpDown1Click() {}

void PictureNavigator::BBildladenClick() {}

void PictureNavigator::chooseFolder() { m_game.requestSettingsClose(); }

int PictureNavigator::PickUnshownPicture(const QStringList&) { return -1; }
