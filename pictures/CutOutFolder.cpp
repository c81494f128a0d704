#include "pictures/CutOutFolder.h"

#include <QDir>
#include <QFileInfo>

const QString CutOutFolder::Name = QStringLiteral("Ausschnitte");

CutOutFolder::CutOutFolder(const QString& pictureFolder) : m_path(pictureFolder)
{
    if (pictureFolder.isEmpty())
        return;
    const QString folder = pictureFolder + Name;
    if (QFileInfo(folder).isDir()) {
        m_path = folder + u'/';
    } else if (QDir().mkdir(folder)) {
        m_path = folder + u'/';
        m_made = true;
    }
}

CutOutFolder::~CutOutFolder()
{
    // rmdir removes only an empty folder: whatever was saved into it stays.
    if (m_made)
        QDir().rmdir(m_path);
}
