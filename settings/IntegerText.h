#pragma once

#include <QString>
#include <optional>

// Numbers as the settings file, the caption headers and the number boxes write them.
namespace IntegerText {

// The integer a text stands for: optional leading blanks, an optional sign, then decimal
// digits or "$" and hexadecimal digits, within the signed 32-bit range. Anything else (an
// empty text, trailing blanks, letters, a value out of range) is no integer.
std::optional<int> read(const QString& text);

} // namespace IntegerText
