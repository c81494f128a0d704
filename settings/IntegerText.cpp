/*
 * Reads the text once from left to right, each step moving the same position on, and gives up at
 * the first character that does not fit.
 */
#include "settings/IntegerText.h"

#include <limits>

namespace IntegerText {

std::optional<int> read(const QString& text)
{
    qsizetype at = 0;
    while (at < text.size() && text[at] == QLatin1Char(' '))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == QLatin1Char('-') || text[at] == QLatin1Char('+'))) {
        negative = text[at] == QLatin1Char('-');
        ++at;
    }
    int base = 10;
    if (at < text.size() && text[at] == QLatin1Char('$')) {
        base = 16;
        ++at;
    }
    // Without this, "", "-" and "$" would pass as 0.
    if (at == text.size())
        return std::nullopt;
    // The negative side reaches one further, so "-2147483648" is read but "2147483648" is not.
    const qint64 limit = negative ? qint64(std::numeric_limits<int>::max()) + 1
                                  : qint64(std::numeric_limits<int>::max());
    qint64 magnitude = 0;
    for (; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = 10 + (c - u'a');
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = 10 + (c - u'A');
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        // Checking after each digit keeps the magnitude far inside 64 bits, however long the text
        // is.
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

} // namespace IntegerText
