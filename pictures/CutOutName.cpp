#include "pictures/CutOutName.h"

#include "pictures/PictureFolder.h"

#include <QDir>
#include <QSet>

namespace CutOutName {

QString NumberText(int openPieces)
{
    QString text = QString::number(openPieces);
    if (text.size() < 2)
        text.prepend(QLatin1Char('0'));
    return text;
}

namespace {

// The lower-cased names of all entries of a folder. Listing once and comparing lower-cased
// names finds "hund_05.JPG" for "Hund_05.jpg", which a plain existence test on a
// case-sensitive file system would miss.
QSet<QString> lowerCaseEntries(const QString& folder)
{
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    QSet<QString> names;
    const QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        names.insert(entry.toLower());
    return names;
}

} // namespace

QString CutOutFileName(const QString& currentPicturePath, int openPieces)
{
    const QString folder = PictureFolder::FolderPart(currentPicturePath);
    const QString fileName = currentPicturePath.mid(folder.size());
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? fileName : fileName.left(dot);

    QString base = stem + QLatin1Char('_') + NumberText(openPieces);
    const QSet<QString> existing = lowerCaseEntries(folder);
    while (existing.contains((base + QStringLiteral(".jpg")).toLower()))
        base += QLatin1Char('a');
    return base + QStringLiteral(".jpg");
}

QString LowerCaseFileName(const QString& path)
{
    const QString folder = PictureFolder::FolderPart(path);
    return folder + path.mid(folder.size()).toLower();
}

bool TakenIgnoringCase(const QString& path)
{
    const QString folder = PictureFolder::FolderPart(path);
    return lowerCaseEntries(folder).contains(path.mid(folder.size()).toLower());
}

} // namespace CutOutName
