#pragma once

#include "pictures/PictureLimits.h"
#include "pictures/decoders/PictureDecoding.h"

#include <QByteArray>
#include <QImage>

// WebP files through libwebp, decoded by libwebp's own scaling straight into the size at
// which the picture is shown (as the JPEG decoder scales while decoding), then turned by
// the orientation of the file's EXIF chunk. An animation shows its first frame.
namespace WebPDecoder {

// The shown picture and libwebp's working memory (a lossless or transparent picture keeps
// its stored size) together stay within loadBytes. After a failure the content of target
// is unspecified.
PictureDecoding::Result decode(const QByteArray& data, QImage& target,
                               const PictureDecoding::ShownSize& shownSize = {},
                               qint64 loadBytes = PictureLimits::MaxLoadBytes);

} // namespace WebPDecoder
