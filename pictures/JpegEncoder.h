#pragma once

#include <QImage>
#include <QString>

// Encoding pictures as JPEG files with libjpeg.
namespace JpegEncoder {

// Writes image as a baseline colour JPEG; returns an error text, empty on success.
QString write(const QImage& image, const QString& path, int quality);

} // namespace JpegEncoder
