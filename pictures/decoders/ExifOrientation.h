#pragma once

#include <cstdint>

// The orientation that an EXIF block gives the main picture, numbered as EXIF numbers it:
// 1 upright, 2 mirrored left to right, 3 turned by 180 degrees, 4 mirrored top to bottom,
// 5 to 8 the same with the axes swapped (6: turn clockwise by 90 degrees to stand upright,
// 8: counter-clockwise). 0 when the block is not EXIF, is malformed or carries no valid
// orientation.
namespace ExifOrientation {

// A block as a JPEG APP1 marker holds it: "Exif", two zero bytes, then the TIFF structure.
int fromExifBlock(const unsigned char* data, uint64_t size);
// A block as PNG's eXIf chunk or WebP's EXIF chunk holds it: the TIFF structure itself,
// or, as some writers store it, behind the "Exif" prefix of a JPEG block.
int fromTiffBlock(const unsigned char* data, uint64_t size);

} // namespace ExifOrientation
