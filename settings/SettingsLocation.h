#pragma once

#include <QString>

// Where the settings file lives. Beside the program whenever the program's folder is
// writable (a portable folder, the build tree), so each copy keeps its own settings; an
// installed program, whose folder (such as /usr/bin) cannot be written, keeps them in the
// user's configuration folder instead. The file's format is the same in both places.
namespace SettingsLocation {

// The user's configuration folder by the XDG base directory rules: $XDG_CONFIG_HOME when
// it holds an absolute path, else .config in the home folder.
QString configFolder(const QString& xdgConfigHome, const QString& home);

// The settings file for a program file: beside it and named after it when its folder is
// writable, else quiblet/quiblet.ini in the configuration folder. That folder is created
// here, so the file can be written at the end of the run.
QString filePath(const QString& programFile, bool programFolderWritable,
                 const QString& configFolder);

} // namespace SettingsLocation

// The settings file of the running program.
QString SettingsFilePath();
