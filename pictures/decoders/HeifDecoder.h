#pragma once

#include "pictures/PictureFormat.h"
#include "pictures/PictureLimits.h"
#include "pictures/decoders/PictureDecoding.h"

#include <QByteArray>
#include <QImage>

// HEIC, HEIF and AVIF files through libheif: the primary picture, with the rotation and
// mirroring the file asks for applied by libheif (so phone pictures stand upright), high
// bit depths brought to 8 bits, sampled into the size at which it is shown.
namespace HeifDecoder {

// Whether libheif has the decoder for the format (HEVC for HEIC and HEIF, AV1 for AVIF).
// Asked once, on first use, rather than at start.
bool canDecode(PictureFormat format);

// The shown picture and libheif's working memory (the whole picture at its stored size,
// planes and interleaved colour) together stay within loadBytes. After a failure the
// content of target is unspecified.
PictureDecoding::Result decode(const QByteArray& data, QImage& target,
                               const PictureDecoding::ShownSize& shownSize = {},
                               qint64 loadBytes = PictureLimits::MaxLoadBytes);

} // namespace HeifDecoder
