#include "pictures/JpegEncoder.h"

namespace JpegEncoder {

QString write(const QImage&, const QString&, int) { return QStringLiteral("not built yet"); }

} // namespace JpegEncoder
