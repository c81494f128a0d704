#pragma once

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One record of the game's journal, a line of printable ASCII:
//
//   Q1 <number> <change> <change> ... <checksum>
//
// The number counts the records of a journal from 1, so a record out of place is found.
// Each change names one field of the game's state: "key=value" sets it, "key+value"
// appends to its value, "key-" removes it; values are percent-encoded UTF-8, so they hold
// no blank. The record "Q1 <number> end <checksum>" marks a run that ended cleanly. The
// checksum is the CRC-32 of everything before the blank in front of it, in eight hex digits.
namespace JournalLine {

// The game's state as named fields, as the records build it up.
using Fields = std::map<QString, QString>;

struct Change {
    enum class How { Set, Append, Remove };
    QString key;
    How how = How::Set;
    QString value;
    bool operator==(const Change&) const = default;
};

struct Record {
    std::uint64_t number = 0;
    bool end = false;
    std::vector<Change> changes;
};

// The changes that turn before into after: appends where a value only grew at its end.
std::vector<Change> changesBetween(const Fields& before, const Fields& after);
void apply(const std::vector<Change>& changes, Fields& fields);

// The record as one line, ending in "\n". Keys hold letters, digits and dots only.
std::string format(const Record& record);
// The record a line holds, without its "\n"; nothing when it is damaged in any way.
std::optional<Record> parse(std::string_view line);

// The record as records whose lines (without "\n") are no longer than maxBytes, in
// order, their numbers to be given: the one record when it fits; else its changes spread
// over several, a value too long for one line set in part and appended to in the next.
// Applied in order they change the fields as the one record would. An end record, which
// holds no change, always fits.
std::vector<Record> split(const Record& record, std::size_t maxBytes);

std::uint32_t crc32(std::string_view bytes);

} // namespace JournalLine
