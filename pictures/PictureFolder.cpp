#include "pictures/PictureFolder.h"

namespace PictureFolder {

bool IsPictureName(const QString&) { return false; }

QStringList ScanPictureFolder(const QString&) { return {}; }

int FindPictureIndex(const QString&, const QStringList&) { return -1; }

QString FolderPart(const QString& path)
{
    const int separator = path.lastIndexOf(QLatin1Char('/'));
    return separator < 0 ? QString() : path.left(separator + 1);
}

} // namespace PictureFolder
