#pragma once

#include <QColor>
#include <cstdint>

// A colour as stored in the settings and caption files: 0x00BBGGRR, red in the lowest byte.
using ColorValue = std::int32_t;

inline QColor toQColor(ColorValue value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

inline ColorValue toColorValue(const QColor& colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}
