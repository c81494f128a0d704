#include "pictures/JpegDecoder.h"

namespace JpegDecoder {

Result decode(const QString&, QImage&) { return Result::NotAJpeg; }

} // namespace JpegDecoder
