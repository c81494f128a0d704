#pragma once

#include <QImage>
#include <QString>

// Encoding pictures as JPEG files with libjpeg.
namespace JpegEncoder {

// Writes image as a baseline colour JPEG at the given quality (libjpeg's scale, 1 to 100,
// with its standard tables). The file appears only when everything has been written; on
// failure nothing is left behind. Returns an error text in German, empty on success.
QString write(const QImage& image, const QString& path, int quality);

} // namespace JpegEncoder
