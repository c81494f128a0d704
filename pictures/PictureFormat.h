#pragma once

#include <QString>
#include <QStringList>

// The kinds of picture file the game reads, and how a path names one.
enum class PictureFormat { Jpeg, Bitmap, Png, WebP, Heif, Avif, Tiff, Gif, None };

namespace PictureFormats {

// The format a path names. A file name ending (in any letter case) in .jpeg, .jpe or .jfif
// is JPEG; one ending in .png, .webp, .heic, .heif, .avif, .tif, .tiff or .gif is of that
// format. Any other path is JPEG when it
// contains ".jp" anywhere, folders included, else BMP when it contains ".bm", else none, as
// it has always been for JPEG and BMP.
PictureFormat FromPath(const QString& path);
// True when the file name ends in a picture extension beside .jpg and .bmp (JPEG's other
// endings included) whose decoder this system has.
bool HasOtherPictureExtension(const QString& fileName);
// The name of the format in messages ("PNG", "WebP"); HEIF files are named by their
// extension, "HEIC" or "HEIF".
QString DisplayName(PictureFormat format, const QString& path);
// The file name patterns beside .jpg and .bmp that can be read, for the picture dialog.
QStringList OtherPatterns();

} // namespace PictureFormats
