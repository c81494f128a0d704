/*
 * Decides where journals lie, what they are called and which of them are deleted. A name is made
 * of a prefix, the start time and a suffix, so order by name is order by time; journals() and
 * removeOld() rest on that and never look at file dates. folderFor() is handed the program's
 * folder and the environment's values by JournalFolderPath().
 */
#include "journal/JournalFolder.h"

#include "settings/SettingsLocation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace JournalFolder {

namespace {

const QString Prefix = QStringLiteral("quiblet-");
const QString Suffix = QStringLiteral(".journal");

} // namespace

// With the program in /opt/q, a settings file /opt/q/s.ini gives /opt/q itself; one that lies
// elsewhere gives, for the home /home/u and no XDG path, /home/u/.local/state/quiblet.
QString folderFor(const QString& settingsFile, const QString& programFolder,
                  const QString& xdgStateHome, const QString& home)
{
    const QString settingsFolder = QFileInfo(settingsFile).absolutePath();
    if (!settingsFile.isEmpty() && QDir::cleanPath(settingsFolder) ==
                                       QDir::cleanPath(QFileInfo(programFolder).absoluteFilePath()))
        return QDir::cleanPath(settingsFolder);
    // A relative XDG path is invalid by the rules and is ignored.
    const QString state = !xdgStateHome.isEmpty() && QDir::isAbsolutePath(xdgStateHome)
                              ? xdgStateHome
                              : home + QStringLiteral("/.local/state");
    return QDir::cleanPath(state + QStringLiteral("/quiblet"));
}

QStringList journals(const QString& folder)
{
    // The pattern must match the whole name, so a copy ending in ".journal.damaged" is not listed
    // as a journal.
    QStringList names = QDir(folder).entryList({Prefix + u'*' + Suffix}, QDir::Files, QDir::Name);
    // The names hold the start time in order of significance: newest last by name.
    std::reverse(names.begin(), names.end());
    // entryList() gives bare names; callers get paths they can open or remove.
    for (QString& name : names)
        name = QDir(folder).filePath(name);
    return names;
}

QString newJournalPath(const QString& folder, const QDateTime& started)
{
    QDir().mkpath(folder);
    // Every part of the time has a fixed width and the largest unit comes first; another format
    // would break the order journals() relies on.
    const QString stem = Prefix + started.toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString path = QDir(folder).filePath(stem + Suffix);
    // Two runs in one second: the second gets a letter, which sorts after the plain name.
    for (char extra = 'a'; QFileInfo::exists(path) && extra <= 'z'; ++extra)
        path = QDir(folder).filePath(stem + QLatin1Char(extra) + Suffix);
    return path;
}

QString damagedCopyPath(const QString& journal)
{
    return journal + QStringLiteral(".damaged");
}

void removeOld(const QString& folder)
{
    const QStringList all = journals(folder);
    // The list is newest first, so index 20 is the 21st newest: of 23 journals the last three go,
    // and with 20 or fewer the loop does not run.
    for (qsizetype i = KeptJournals; i < all.size(); ++i) {
        QFile::remove(all[i]);
        // Most journals need have no such copy; removing a missing file only returns false.
        QFile::remove(damagedCopyPath(all[i]));
    }
}

} // namespace JournalFolder

QString JournalFolderPath(const QString& settingsFile)
{
    return JournalFolder::folderFor(settingsFile, QCoreApplication::applicationDirPath(),
                                    qEnvironmentVariable("XDG_STATE_HOME"),
                                    SettingsLocation::homeFolder(qEnvironmentVariable("HOME")));
}
