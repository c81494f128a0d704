/*
 * Tests two candidate paths on disk and returns the first that is a directory.
 */
#include "app/DemoFolder.h"

#include <QDir>
#include <QFileInfo>

namespace DemoFolder {

QString find(const QString& programFolder, const QString& installedRelative,
             const QString& sourceFolder)
{
    // cleanPath resolves "..", so /opt/bin joined with ../share gives /opt/share.
    const QString installed = QDir::cleanPath(programFolder + u'/' + installedRelative);
    if (QFileInfo(installed).isDir())
        return installed;
    if (!sourceFolder.isEmpty() && QFileInfo(sourceFolder).isDir())
        return QDir::cleanPath(sourceFolder);
    return {};
}

} // namespace DemoFolder
