#include "settings/SettingsLocation.h"

#include "settings/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace SettingsLocation {

QString configFolder(const QString& xdgConfigHome, const QString& home)
{
    // A relative XDG path is invalid by the rules and is ignored.
    if (!xdgConfigHome.isEmpty() && QDir::isAbsolutePath(xdgConfigHome))
        return QDir::cleanPath(xdgConfigHome);
    return QDir::cleanPath(home + QStringLiteral("/.config"));
}

QString filePath(const QString& programFile, bool programFolderWritable,
                 const QString& configFolder)
{
    const QFileInfo program(programFile);
    if (programFolderWritable)
        return program.absolutePath() + u'/' + SettingsFile::nameFor(program.fileName());
    const QString folder = configFolder + QStringLiteral("/quiblet");
    QDir().mkpath(folder);
    return folder + QStringLiteral("/quiblet.ini");
}

} // namespace SettingsLocation

QString SettingsFilePath()
{
    const bool writable = QFileInfo(QCoreApplication::applicationDirPath()).isWritable();
    const QString configFolder =
        SettingsLocation::configFolder(qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::homePath());
    return SettingsLocation::filePath(QCoreApplication::applicationFilePath(), writable,
                                      configFolder);
}
