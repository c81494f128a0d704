#include "settings/IntegerText.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

// A second, plain reading of the same rule in wide arithmetic: blanks, a sign, decimal
// digits or "$" and hexadecimal digits, within the signed 32-bit range.
std::optional<int> reference(const QString& text)
{
    qsizetype at = 0;
    while (at < text.size() && text[at] == u' ')
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        negative = text[at++] == u'-';
    int base = 10;
    if (at < text.size() && text[at] == u'$') {
        base = 16;
        ++at;
    }
    if (at == text.size())
        return std::nullopt;
    __int128 value = 0;
    for (; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * base + digit;
        if (value > (__int128(1) << 40))
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

// The integer reader on any text (read as Windows-1252 bytes and as UTF-8): it agrees with
// the plain reading, and every number it gives reads back from its decimal text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto* chars = reinterpret_cast<const char*>(data);
    const auto length = static_cast<qsizetype>(size);
    for (const QString& text :
         {QString::fromLatin1(chars, length), QString::fromUtf8(chars, length)}) {
        const std::optional<int> value = IntegerText::read(text);
        if (value != reference(text))
            __builtin_trap();
        if (value && IntegerText::read(QString::number(*value)) != value)
            __builtin_trap();
    }
    return 0;
}
