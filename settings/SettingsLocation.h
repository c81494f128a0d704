#pragma once

#include <QString>

// Where the settings file lives. Beside the program when the program's folder is writable
// and is not one of the system's own folders (a portable folder, the build tree), so each
// copy keeps its own settings, as earlier versions kept them. An installed program (in
// /usr/games, /opt/…) keeps them in the user's configuration folder instead, also when it
// runs as root and could write its own folder: a file there would belong to no package and
// outlive the package's removal. The file's format is the same in both places.
namespace SettingsLocation {

// True for a folder that the system or its package manager owns: /usr, /opt, /bin, /sbin,
// /lib*, /etc, /boot and everything below them. Symbolic links are followed first, so
// a link into /usr counts as /usr.
bool isSystemFolder(const QString& folder);

// The user's home folder: $HOME when it holds an absolute path, else the home folder that
// the user account names. Without the latter the configuration folder would fall back to
// the root folder.
QString homeFolder(const QString& homeVariable);

// The user's configuration folder by the XDG base directory rules: $XDG_CONFIG_HOME when
// it holds an absolute path, else .config in the home folder.
QString configFolder(const QString& xdgConfigHome, const QString& home);

// The settings file for a program file: beside it and named after it when its folder is
// writable and no system folder, else quiblet/quiblet.ini in the configuration folder. That
// folder is created here, so the file can be written at the end of the run.
QString filePath(const QString& programFile, bool programFolderWritable,
                 const QString& configFolder);

} // namespace SettingsLocation

// The settings file of the running program.
QString SettingsFilePath();
