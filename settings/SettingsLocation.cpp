/*
 * Works out the path of the settings file. SettingsFilePath() collects what depends on the running
 * process (environment, program path, write permission) and hands it down as parameters. The
 * result of homeFolder() feeds configFolder(), whose result filePath() uses only when the
 * program's own folder is ruled out.
 */
#include "settings/SettingsLocation.h"

#include "settings/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace SettingsLocation {

bool isSystemFolder(const QString& folder)
{
    static const QStringList systemRoots = {
        QStringLiteral("/usr"),   QStringLiteral("/opt"),    QStringLiteral("/bin"),
        QStringLiteral("/sbin"),  QStringLiteral("/lib"),    QStringLiteral("/lib32"),
        QStringLiteral("/lib64"), QStringLiteral("/libx32"), QStringLiteral("/etc"),
        QStringLiteral("/boot"),
    };
    // Empty for a folder that does not exist; the name as given is compared then.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    const QString path = QDir::cleanPath(canonical.isEmpty() ? folder : canonical);
    for (const QString& root : systemRoots) {
        // The added slash limits the match to whole folder names: "/usr/games" lies under "/usr",
        // "/usrdata" does not.
        if (path == root || path.startsWith(root + u'/'))
            return true;
    }
    return false;
}

QString homeFolder(const QString& homeVariable)
{
    // An unset HOME arrives as an empty string, which is not absolute, and so leads on to the
    // account's entry.
    if (QDir::isAbsolutePath(homeVariable))
        return QDir::cleanPath(homeVariable);
#ifdef Q_OS_UNIX
    if (const passwd* account = getpwuid(geteuid()); account && account->pw_dir)
        return QDir::cleanPath(QFile::decodeName(account->pw_dir));
#endif
    return QDir::homePath();
}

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
    if (programFolderWritable && !isSystemFolder(program.absolutePath()))
        return program.absolutePath() + u'/' + SettingsFile::nameFor(program.fileName());
    const QString folder = configFolder + QStringLiteral("/quiblet");
    QDir().mkpath(folder);
    // The name is fixed here, whatever the program file is called, so renamed copies that end up
    // in this folder share one file.
    return folder + QStringLiteral("/quiblet.ini");
}

} // namespace SettingsLocation

QString SettingsFilePath()
{
    const bool writable = QFileInfo(QCoreApplication::applicationDirPath()).isWritable();
    const QString configFolder =
        SettingsLocation::configFolder(qEnvironmentVariable("XDG_CONFIG_HOME"),
                                       SettingsLocation::homeFolder(qEnvironmentVariable("HOME")));
    return SettingsLocation::filePath(QCoreApplication::applicationFilePath(), writable,
                                      configFolder);
}
