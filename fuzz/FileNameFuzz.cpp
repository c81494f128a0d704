#include "captions/CaptionFile.h"
#include "pictures/CutOutName.h"
#include "pictures/PictureFolder.h"
#include "pictures/PictureFormat.h"
#include "pictures/decoders/HeifDecoder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

// An empty folder, so that the cut-out name finds no existing files to step over.
const QString& emptyFolder()
{
    static const QString folder = [] {
        const QString path = QDir::tempPath() + QStringLiteral("/quiblet_name_fuzz");
        QDir().mkpath(path);
        return path + u'/';
    }();
    return folder;
}

QString lowerAscii(const QString& name)
{
    QString lowered = name;
    for (QChar& c : lowered)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return lowered;
}

// JPEG and BMP count by ".jpg" or ".bmp" anywhere in the name; the other formats by their
// ending, HEIF and AVIF only where libheif can decode them.
bool countsAsPicture(const QString& name)
{
    const QString lowered = lowerAscii(name);
    if (lowered.contains(QLatin1String(".jpg")) || lowered.contains(QLatin1String(".bmp")))
        return true;
    for (const char* ending : {".jpeg", ".jpe", ".jfif", ".png", ".webp", ".tif", ".tiff", ".gif"})
        if (lowered.endsWith(QLatin1String(ending)))
            return true;
    for (const char* ending : {".heic", ".heif", ".avif"})
        if (lowered.endsWith(QLatin1String(ending)))
            return HeifDecoder::canDecode(PictureFormats::FromPath(name));
    return false;
}

} // namespace

// The file-name rules on any name, decoded as the file system would give it: whether it
// counts as a picture, its caption path, the folder part, and the proposed cut-out name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray raw(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString name = QFile::decodeName(raw);

    if (PictureFolder::IsPictureName(name) != countsAsPicture(name))
        __builtin_trap();

    const QString picture = emptyFolder() + name;
    const QString caption = CaptionFilePath(picture);
    if (!caption.endsWith(QStringLiteral(".jp0")) ||
        PictureFolder::FolderPart(caption) != PictureFolder::FolderPart(picture))
        __builtin_trap();
    if (CaptionFilePath(caption) != caption)
        __builtin_trap();

    const QString folder = PictureFolder::FolderPart(picture);
    if (!picture.startsWith(folder) || (!folder.isEmpty() && !folder.endsWith(u'/')))
        __builtin_trap();
    if (PictureFolder::FindPictureIndex(picture, {picture}) !=
        (picture.contains(PictureFolder::NoPicturePlaceholder) ? -1 : 0))
        __builtin_trap();

    // Only names within the empty folder: a name with "/" could lead the search elsewhere.
    if (!name.contains(u'/')) {
        const QString cutOut = CutOutName::CutOutFileName(picture, static_cast<int>(size % 18));
        if (!cutOut.endsWith(QStringLiteral(".jpg")) || cutOut.contains(u'/'))
            __builtin_trap();
        const QString lowered = CutOutName::LowerCaseFileName(folder + cutOut);
        if (PictureFolder::FolderPart(lowered) != folder)
            __builtin_trap();
    }
    return 0;
}
