#pragma once

#include <QSize>

#include <functional>
#include <optional>

// What the decoders of the formats beside JPEG and BMP share: each decodes a whole file held
// in memory straight into a Format_RGB32 picture of the size at which it is shown, turned
// upright, transparent areas over black.
namespace PictureDecoding {

enum class Result {
    Ok,
    Unreadable, // not a file of the format, damaged or cut off
    TooLarge,   // the file claims more pixels than the picture budget allows
};

// Given the size of the upright picture, the size at which it is to be shown; nothing
// refuses the picture.
using ShownSize = std::function<std::optional<QSize>(QSize upright)>;

} // namespace PictureDecoding
