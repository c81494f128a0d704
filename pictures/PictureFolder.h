#pragma once

#include <QString>
#include <QStringList>

// The picture files of one folder, as the next-picture step sees them. The list is built
// afresh from the disk for every step, so pictures added or removed in between count at once.
namespace PictureFolder {

// Appended to a folder, means that the folder has been chosen and none of its pictures
// shown yet. No such file is expected to exist.
inline const QString NoPicturePlaceholder = QStringLiteral("zz__________zz________zz.jpg");

// True when the name, with A to Z lower-cased, contains ".jpg" or ".bmp" anywhere, or ends
// in the extension of another format the game reads (".png", ".webp", ".heic", ".heif",
// ".avif", ".tif", ".tiff", ".gif") or JPEG's other endings (".jpeg", ".jpe", ".jfif").
bool IsPictureName(const QString& fileName);
// The folder's picture paths (files and sub-folders alike, names beginning with "." and
// names that cannot be opened again once decoded skipped), sorted case-insensitively by the user's
// collation, equal entries kept once (the one found first). Empty when the folder cannot be read.
QStringList ScanPictureFolder(const QString& folder);
// Position of path in list (exact, with case), or -1; -1 for the placeholder.
int FindPictureIndex(const QString& path, const QStringList& list);
// The folder part of a path, up to and including its last separator; empty without one.
QString FolderPart(const QString& path);
// True when both name the same folder: the same path once cleaned ("/a/b/" and "/a/./b"),
// or, where both exist, the same folder behind links.
bool IsSameFolder(const QString& a, const QString& b);

} // namespace PictureFolder
