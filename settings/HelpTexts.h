#pragma once

#include <QString>

// The formatted help texts of the game, as rich text.
namespace HelpTexts {

QString settingsHelp();
QString infoText();
QString instructions();

} // namespace HelpTexts
