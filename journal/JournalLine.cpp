/*
 * Turns changes of named fields into checksummed lines of text and back. On the way out,
 * changesBetween() finds what differs, split() cuts a record that is too long for a line, and
 * format() writes each one; on the way in, parse() checks a line and gives its record, whose
 * changes apply() puts into the fields. The functions share no changing state, so order matters
 * only to the caller: records must be applied in the order they were made, since an append builds
 * on the value before it.
 */
#include "journal/JournalLine.h"

#include <QByteArray>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <limits>

namespace JournalLine {

namespace {

constexpr std::string_view Magic = "Q1";
constexpr std::string_view EndWord = "end";

// Keeping signs and blanks out of keys is what lets parse() end the key at the first sign of a
// word.
bool isKey(std::string_view key)
{
    if (key.empty())
        return false;
    for (const char c : key) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9') && c != '.')
            return false;
    }
    return true;
}

// Blanks, "=", "+" and "%" all come out as %XX, so a value can neither end its word nor start an
// escape by accident.
std::string encoded(const QString& value)
{
    return QUrl::toPercentEncoding(value).toStdString();
}

// Strict where fromPercentEncoding() is lenient: a blank, a control or non-ASCII byte, or a "%"
// without two hex digits refuses the whole value. "%41" gives "A", while "%4" gives nothing. An
// empty value is valid.
std::optional<QString> decoded(std::string_view value)
{
    for (std::size_t i = 0; i < value.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (c <= ' ' || c > '~')
            return std::nullopt;
        if (c == '%') {
            if (i + 2 >= value.size())
                return std::nullopt;
            // These two bytes have not been through the range test yet, and isxdigit() is
            // undefined for negative values, hence the casts.
            if (!std::isxdigit(static_cast<unsigned char>(value[i + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(value[i + 2])))
                return std::nullopt;
        }
    }
    const QByteArray bytes = QByteArray::fromPercentEncoding(
        QByteArray(value.data(), static_cast<qsizetype>(value.size())));
    return QString::fromUtf8(bytes);
}

// Two blanks in a row, or one at the end, give an empty word rather than being skipped, so parse()
// can refuse such a line.
std::vector<std::string_view> words(std::string_view line)
{
    std::vector<std::string_view> result;
    std::size_t start = 0;
    while (start <= line.size()) {
        const std::size_t blank = line.find(' ', start);
        const std::size_t end = blank == std::string_view::npos ? line.size() : blank;
        result.push_back(line.substr(start, end - start));
        if (blank == std::string_view::npos)
            break;
        start = blank + 1;
    }
    return result;
}

} // namespace

// A field going from "ab" to "abcd" becomes an append of "cd"; one going from "ab" to "b" is set
// anew. Equal fields give no change, so equal states give an empty list.
std::vector<Change> changesBetween(const Fields& before, const Fields& after)
{
    std::vector<Change> changes;
    for (const auto& [key, value] : after) {
        const auto old = before.find(key);
        if (old == before.end()) {
            changes.push_back({key, Change::How::Set, value});
        } else if (old->second != value) {
            // Every string starts with the empty one, so without the first test a field that was
            // empty would be appended to instead of set.
            if (!old->second.isEmpty() && value.startsWith(old->second))
                changes.push_back({key, Change::How::Append, value.mid(old->second.size())});
            else
                changes.push_back({key, Change::How::Set, value});
        }
    }
    // The first loop sees only keys that are in after; those that vanished need this second pass.
    for (const auto& [key, value] : before) {
        if (!after.contains(key))
            changes.push_back({key, Change::How::Remove, {}});
    }
    return changes;
}

void apply(const std::vector<Change>& changes, Fields& fields)
{
    for (const Change& change : changes) {
        switch (change.how) {
        case Change::How::Set:
            fields[change.key] = change.value;
            break;
        case Change::How::Append:
            // A key that is not there yet starts out empty, so the append then acts as a set.
            fields[change.key] += change.value;
            break;
        case Change::How::Remove:
            fields.erase(change.key);
            break;
        }
    }
}

// The records returned for a record that is too long are fresh ones with number 0, which the
// caller must number before formatting them.
std::vector<Record> split(const Record& record, std::size_t maxBytes)
{
    // Lengths are measured with the longest number a record can get.
    const auto length = [](const Record& r) {
        // The real numbers come later and may have up to 20 digits; measuring with the largest
        // keeps a line from outgrowing the limit once it is numbered. The "\n" is not counted.
        Record numbered = r;
        numbered.number = std::numeric_limits<std::uint64_t>::max();
        return format(numbered).size() - 1;
    };
    if (length(record) <= maxBytes)
        return {record};
    // A character takes at most nine bytes encoded (three UTF-8 bytes as %XX); a piece of
    // a quarter of the line leaves room for the key and the record's frame.
    const qsizetype piece = std::max<qsizetype>(1, static_cast<qsizetype>(maxBytes / 36));
    std::vector<Change> pieces;
    for (const Change& change : record.changes) {
        if (change.how == Change::How::Remove || change.value.size() <= piece) {
            pieces.push_back(change);
            continue;
        }
        for (qsizetype at = 0; at < change.value.size();) {
            qsizetype size = std::min(piece, change.value.size() - at);
            // Never half a character: the two halves of a surrogate pair stay together.
            if (at + size < change.value.size() && change.value.at(at + size - 1).isHighSurrogate())
                ++size;
            // Only the first piece keeps the change's own kind. With a piece of 100, setting a
            // value of 250 units becomes a set of 100 and appends of 100 and 50; a second set
            // would wipe out the first.
            pieces.push_back({change.key, at == 0 ? change.how : Change::How::Append,
                              change.value.mid(at, size)});
            at += size;
        }
    }
    std::vector<Record> records(1);
    for (Change& change : pieces) {
        records.back().changes.push_back(change);
        // A change alone in its record stays there whatever its length; moving it on would leave
        // an empty record behind and gain nothing.
        if (records.back().changes.size() > 1 && length(records.back()) > maxBytes) {
            records.back().changes.pop_back();
            records.emplace_back().changes.push_back(std::move(change));
        }
    }
    return records;
}

// Keys are written as they are, so they must already satisfy isKey(), or parse() refuses the line.
// Number 7 with the field a set to "1 2" gives "Q1 7 a=1%202" and then the checksum.
std::string format(const Record& record)
{
    std::string line(Magic);
    line += ' ';
    line += std::to_string(record.number);
    if (record.end) {
        line += ' ';
        line += EndWord;
    }
    for (const Change& change : record.changes) {
        line += ' ';
        line += change.key.toStdString();
        switch (change.how) {
        case Change::How::Set:
            line += '=';
            line += encoded(change.value);
            break;
        case Change::How::Append:
            line += '+';
            line += encoded(change.value);
            break;
        case Change::How::Remove:
            line += '-';
            break;
        }
    }
    // Eight hex digits and the closing zero byte. The leading zeros matter, as parse() accepts no
    // other length.
    std::array<char, 9> checksum{};
    std::snprintf(checksum.data(), checksum.size(), "%08x", crc32(line));
    line += ' ';
    line += checksum.data();
    line += '\n';
    return line;
}

// The checksum is tested first, so the rest reads only text that matches it. The number is read
// but not compared with that of a neighbouring record; that is left to the caller.
std::optional<Record> parse(std::string_view line)
{
    const std::size_t lastBlank = line.rfind(' ');
    if (lastBlank == std::string_view::npos)
        return std::nullopt;
    const std::string_view body = line.substr(0, lastBlank);
    const std::string_view checksum = line.substr(lastBlank + 1);
    std::uint32_t expected = 0;
    // A line that still has its "\n" fails here too, with nine characters after the last blank.
    if (checksum.size() != 8)
        return std::nullopt;
    const auto [end, error] =
        std::from_chars(checksum.data(), checksum.data() + checksum.size(), expected, 16);
    // from_chars() stops quietly at the first character that is no hex digit, so its end must be
    // checked as well as its error.
    if (error != std::errc() || end != checksum.data() + checksum.size() || expected != crc32(body))
        return std::nullopt;

    const std::vector<std::string_view> parts = words(body);
    if (parts.size() < 2 || parts[0] != Magic)
        return std::nullopt;
    Record record;
    const std::string_view number = parts[1];
    const auto [numberEnd, numberError] =
        std::from_chars(number.data(), number.data() + number.size(), record.number);
    if (number.empty() || numberError != std::errc() || numberEnd != number.data() + number.size())
        return std::nullopt;
    std::size_t next = 2;
    // The bare word cannot be mistaken for a change: even a field named "end" is followed by a
    // sign.
    if (parts.size() > 2 && parts[2] == EndWord) {
        record.end = true;
        ++next;
    }
    for (; next < parts.size(); ++next) {
        const std::string_view word = parts[next];
        // The first sign ends the key, and later ones belong to the value: "a=-5" sets a to "-5",
        // as percent-encoding leaves "-" as it is.
        const std::size_t sign = word.find_first_of("=+-");
        if (sign == std::string_view::npos || !isKey(word.substr(0, sign)))
            return std::nullopt;
        Change change;
        change.key = QString::fromLatin1(word.data(), static_cast<qsizetype>(sign));
        const std::string_view value = word.substr(sign + 1);
        if (word[sign] == '-') {
            // A removal carries no value, so anything after its sign makes the line invalid.
            if (!value.empty())
                return std::nullopt;
            change.how = Change::How::Remove;
        } else {
            change.how = word[sign] == '=' ? Change::How::Set : Change::How::Append;
            const std::optional<QString> text = decoded(value);
            if (!text)
                return std::nullopt;
            change.value = *text;
        }
        record.changes.push_back(std::move(change));
    }
    return record;
}

std::uint32_t crc32(std::string_view bytes)
{
    // Built once, on the first call; C++ makes that safe even when several threads call at the
    // same time. Each entry is the effect of one byte value, worked out bit by bit, so the loop
    // below needs one lookup per byte.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    // Starting from all ones makes leading zero bytes count. With no bytes at all the two
    // inversions cancel and the result is 0. Changing either would make every journal already
    // written fail its check.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

} // namespace JournalLine
