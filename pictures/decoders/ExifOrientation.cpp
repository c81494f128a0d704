/*
 * Finds the orientation tag in a TIFF block and returns its value, or 0 as soon as something does
 * not fit. Both entry points deal with the "Exif" prefix and hand the rest to fromTiff, which
 * checks the header, follows its offset to the first directory and walks the entries there.
 * TiffReader's number methods check no bounds, so each read relies on an earlier size test.
 */
#include "pictures/decoders/ExifOrientation.h"

#include <cstring>

namespace ExifOrientation {
namespace {

// Reads 16- and 32-bit numbers of a TIFF block in its byte order.
class TiffReader {
public:
    TiffReader(const unsigned char* data, uint64_t size, bool bigEndian)
        : m_data(data), m_size(size), m_bigEndian(bigEndian)
    {
    }
    bool has(uint64_t offset, uint64_t length) const
    {
        // Testing the offset first keeps the subtraction from wrapping: of 10 bytes, offset 8
        // leaves room for 2, and offset 11 fails at once.
        return offset <= m_size && length <= m_size - offset;
    }
    uint32_t u16(uint64_t offset) const
    {
        const unsigned char* p = m_data + offset;
        return m_bigEndian ? (p[0] << 8 | p[1]) : (p[1] << 8 | p[0]);
    }
    uint32_t u32(uint64_t offset) const
    {
        const uint32_t high = u16(offset + (m_bigEndian ? 0 : 2));
        const uint32_t low = u16(offset + (m_bigEndian ? 2 : 0));
        return high << 16 | low;
    }

private:
    const unsigned char* m_data;
    uint64_t m_size;
    bool m_bigEndian;
};

const unsigned char kExifId[6] = {'E', 'x', 'i', 'f', 0, 0};

// Only the first picture directory (IFD0) holds the orientation of the main picture.
int fromTiff(const unsigned char* tiff, uint64_t tiffSize)
{
    // Covers the fixed header, so the reads at offsets 2 and 4 need no check of their own.
    if (tiffSize < 8)
        return 0;
    bool bigEndian;
    if (tiff[0] == 'I' && tiff[1] == 'I')
        bigEndian = false;
    else if (tiff[0] == 'M' && tiff[1] == 'M')
        bigEndian = true;
    else
        return 0;
    const TiffReader reader(tiff, tiffSize, bigEndian);
    if (reader.u16(2) != 42)
        return 0;
    const uint64_t directory = reader.u32(4);
    if (!reader.has(directory, 2))
        return 0;
    const uint32_t entries = reader.u16(directory);
    constexpr uint32_t orientationTag = 0x0112;
    constexpr uint32_t typeShort = 3;
    for (uint32_t i = 0; i < entries; ++i) {
        // Entries of 12 bytes follow the two-byte count: with the directory at 8, entry 1 starts
        // at 22.
        const uint64_t entry = directory + 2 + 12 * uint64_t(i);
        if (!reader.has(entry, 12))
            return 0;
        if (reader.u16(entry) != orientationTag)
            continue;
        if (reader.u16(entry + 2) != typeShort || reader.u32(entry + 4) != 1)
            return 0;
        // A single short fills the first two bytes of the four-byte value field, in either byte
        // order.
        const uint32_t value = reader.u16(entry + 8);
        return value >= 1 && value <= 8 ? static_cast<int>(value) : 0;
    }
    return 0;
}

} // namespace

int fromExifBlock(const unsigned char* data, uint64_t size)
{
    if (size < 6 || std::memcmp(data, kExifId, 6) != 0)
        return 0;
    return fromTiff(data + 6, size - 6);
}

int fromTiffBlock(const unsigned char* data, uint64_t size)
{
    if (size >= 6 && std::memcmp(data, kExifId, 6) == 0)
        return fromTiff(data + 6, size - 6);
    return fromTiff(data, size);
}

} // namespace ExifOrientation
