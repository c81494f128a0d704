#pragma once

#include <QString>

// The folder of demo pictures that a first run's folder dialog offers, so a newcomer can
// play without searching: the installed one, found relative to the program's folder, else
// the source tree's for a program run from its build tree.
namespace DemoFolder {

// The installed folder (the program's folder joined with installedRelative) when it
// exists, else sourceFolder when it exists, else empty.
QString find(const QString& programFolder, const QString& installedRelative,
             const QString& sourceFolder);

} // namespace DemoFolder
