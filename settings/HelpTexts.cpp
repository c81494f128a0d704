#include "settings/HelpTexts.h"

namespace HelpTexts {

QString settingsHelp() { return QString(); }
QString infoText() { return QString(); }
QString instructions() { return QString(); }

} // namespace HelpTexts
