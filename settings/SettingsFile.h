#pragma once

#include "settings/GameSettings.h"

#include <QString>
#include <QStringList>

// The settings file: most of the settings, kept from one run to the next in a text file of
// ten or eleven lines beside the program. It is read once at start and written once at the
// end. The group count, the caption timing and the interference switch are never stored.
namespace SettingsFile {

// Shown when the file could not be written at the end.
inline const QString SaveFailedMessage = QStringLiteral(
    "Einstellungen konnten nicht gespeichert werden.!\rFall gewünscht: Bitte das Programm in "
    "einem Order speichern,\rz.B. \"Eigene Dateien\", auf dem Sie Schreibrechte haben.");

// The file name for a program file: its last three characters replaced by "ini" when it
// ends in a three-character extension ("Quiblet.exe" gives "Quiblet.ini"), else ".ini"
// appended ("quiblet" gives "quiblet.ini").
QString nameFor(const QString& programFileName);

// Reads the file into the settings. The current path is cleared first; then the lines are
// taken in order until the first failure (no readable file, a malformed number), which ends
// the reading silently and keeps what was read before it.
// The file is read through TextFile, so only a regular file is read, and only its first
// TextFile::MaxBytes.
void load(GameSettings& settings, const QString& path);

// The reading of the file's lines, after the current path has been cleared.
void apply(GameSettings& settings, const QStringList& lines);

// The lines the file holds for these settings.
QStringList lines(const GameSettings& settings);

// Creates or replaces the file; false when it could not be written.
bool save(const GameSettings& settings, const QString& path);
// Writes the lines of lines(), returning 0 or the reason as SafeWriter::write() gives it.
int write(const QStringList& lines, const QString& path);
// The message for a file that could not be written: the one message, and the reason.
QString saveFailedMessage(int error);

} // namespace SettingsFile
