#include "pictures/PictureFolder.h"

#include "pictures/PictureFormat.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <dirent.h>
#include <memory>
#include <vector>

namespace PictureFolder {

namespace {

// Only A to Z are lowered: other letters, umlauts included, stay as they are.
char16_t lowerAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
}

bool hasExtensionAt(const QString& name, qsizetype dot, const char16_t (&extension)[4])
{
    for (int k = 0; k < 3; ++k) {
        if (lowerAscii(name[dot + 1 + k].unicode()) != extension[k])
            return false;
    }
    return true;
}

// Every name in the folder: files and sub-folders alike (a sub-folder named like a picture
// is listed too), hidden and system entries included, except names that do not survive
// decoding. Read with readdir rather than QDir,
// which costs three times as much for a large folder. Empty when the folder cannot be read.
QStringList folderEntries(const QString& folder)
{
    QStringList names;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(QFile::encodeName(folder).constData()),
                                                  &closedir);
    if (!dir)
        return names;
    while (const dirent* entry = readdir(dir.get())) {
        // A name that is not valid in the file-name encoding (Latin-1 bytes under UTF-8)
        // decodes with replacement characters and could not be opened again under the
        // decoded name; listed, a valid picture would be reported as no JPEG file.
        const QString name = QFile::decodeName(entry->d_name);
        if (QFile::encodeName(name) == entry->d_name)
            names << name;
    }
    return names;
}

struct FoundEntry {
    QCollatorSortKey key;
    QString name;
};

} // namespace

bool IsPictureName(const QString& fileName)
{
    for (qsizetype dot = fileName.indexOf(u'.'); dot >= 0 && dot + 3 < fileName.size();
         dot = fileName.indexOf(u'.', dot + 1)) {
        if (hasExtensionAt(fileName, dot, u"jpg") || hasExtensionAt(fileName, dot, u"bmp"))
            return true;
    }
    return PictureFormats::HasOtherPictureExtension(fileName);
}

QStringList ScanPictureFolder(const QString& folder)
{
    const QString base = folder.endsWith(u'/') ? folder : folder + u'/';
    const QStringList names = folderEntries(base);

    QCollator collator{QLocale()};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(false);
    // In the C locale Qt compares case-insensitively but builds its sort keys from the plain
    // text, with case; case-folding the name first makes the keys agree with the comparison
    // there. Real locales need no folding (it would even be wrong for Turkish, where I and i
    // are no case pair).
    const bool foldForKeys = collator.locale().language() == QLocale::C;

    std::vector<FoundEntry> found;
    found.reserve(names.size());
    for (const QString& name : names) {
        if (name.startsWith(u'.') || !IsPictureName(name))
            continue;
        // Every entry shares the folder, which ends in "/"; no collation joins "/" with the
        // following letter, so comparing the names orders the full paths alike.
        found.push_back({collator.sortKey(foldForKeys ? name.toCaseFolded() : name), name});
    }

    // The list is defined as built by sorted insertion in the order the entries are found,
    // an entry that compares equal to one already present being left out. A stable sort
    // keeps equal entries in the order found, so each run of equal entries starts with the
    // one found first, and keeping only that one gives the same list in O(n log n).
    std::stable_sort(found.begin(), found.end(), [](const FoundEntry& a, const FoundEntry& b) {
        return a.key.compare(b.key) < 0;
    });

    QStringList list;
    list.reserve(static_cast<qsizetype>(found.size()));
    const FoundEntry* previous = nullptr;
    for (const FoundEntry& entry : found) {
        if (previous && previous->key.compare(entry.key) == 0)
            continue;
        list << base + entry.name;
        previous = &entry;
    }
    return list;
}

int FindPictureIndex(const QString& path, const QStringList& list)
{
    if (path.contains(NoPicturePlaceholder))
        return -1;
    return static_cast<int>(list.indexOf(path));
}

QString FolderPart(const QString& path)
{
    const qsizetype separator = path.lastIndexOf(u'/');
    return separator < 0 ? QString() : path.left(separator + 1);
}

bool IsSameFolder(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    if (QDir::cleanPath(a) == QDir::cleanPath(b))
        return true;
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

} // namespace PictureFolder
