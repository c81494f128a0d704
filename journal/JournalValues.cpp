/*
 * Turns pieces of the game's state into short comma-separated texts and back. The readers share
 * wholeNumber and integer, which refuse bad or out-of-range numbers, and they check a whole value
 * before they hand anything over, so a half-read value never gets out. Each writer and its reader
 * fix the same order of parts and must change together, or journals already written are misread.
 */
#include "journal/JournalValues.h"

#include <QStringList>

#include <chrono>

namespace JournalValues {

QString number(long long value)
{
    return QString::number(value);
}

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

std::optional<long long> wholeNumber(const QString& value)
{
    bool ok = false;
    // Empty text, stray letters and a number too large for long long all clear ok; without it they
    // would pass as a real 0.
    const long long result = value.toLongLong(&ok);
    return ok ? std::optional<long long>(result) : std::nullopt;
}

std::optional<int> integer(const QString& value, long long low, long long high)
{
    const std::optional<long long> result = wholeNumber(value);
    // The bounds are tested before the cast, which would otherwise cut a large number to a wrong
    // int. Bounds wider than int would defeat this.
    if (!result || *result < low || *result > high)
        return std::nullopt;
    return static_cast<int>(*result);
}

QString rowText(const GameRecord::Row& row)
{
    // The kind is stored as its enum number, so renumbering the kinds changes the meaning of rows
    // already written. readRow accepts 0 to 3; a further kind needs that bound raised.
    return number(static_cast<int>(row.kind)) + u',' + number(row.round) + u',' +
           number(row.group) + u',' + (row.points ? number(*row.points) : QString()) + u',' +
           row.picture;
}

std::optional<GameRecord::Row> readRow(const QString& value)
{
    const QStringList parts = value.split(u',');
    // More than five parts are fine, as commas in the picture split it too: "2,4,1,10,a,b.jpg"
    // gives six parts, and the section from part 4 on gives back "a,b.jpg".
    if (parts.size() < 5)
        return std::nullopt;
    const std::optional<int> kind = integer(parts[0], 0, 3);
    const std::optional<int> round = integer(parts[1]);
    const std::optional<int> group = integer(parts[2], 0, GameRecord::MaxGroups);
    // The 0 only lets a row without points pass the test below; it is not stored, since row.points
    // is set only when the text held a number. So "no points" and "0 points" stay apart.
    const std::optional<int> points = parts[3].isEmpty() ? 0 : integer(parts[3]);
    if (!kind || !round || !group || !points)
        return std::nullopt;
    GameRecord::Row row;
    row.kind = static_cast<GameRecord::Row::Kind>(*kind);
    row.round = *round;
    row.group = *group;
    if (!parts[3].isEmpty())
        row.points = *points;
    row.picture = value.section(u',', 4);
    return row;
}

QString awardText(const Scoreboard::Award& award)
{
    return number(award.group) + u',' + number(award.points) + u',' + flag(award.fieldWasVisible) +
           u',' + award.path;
}

std::optional<Scoreboard::Award> readAward(const QString& value)
{
    const QStringList parts = value.split(u',');
    if (parts.size() < 4)
        return std::nullopt;
    const std::optional<int> group = integer(parts[0], 1, Scoreboard::MaxGroups);
    const std::optional<int> points = integer(parts[1]);
    if (!group || !points)
        return std::nullopt;
    // The path comes before the flag here, as in the struct, but after it in the text. A flag
    // other than "1" reads as false.
    return Scoreboard::Award{*group, *points, value.section(u',', 3), parts[2] == u"1"};
}

QString scoresText(const std::array<int, Scoreboard::MaxGroups + 1>& scores)
{
    QStringList parts;
    // Groups count from 1, so element 0 is not written, and the text holds exactly MaxGroups
    // numbers.
    for (int i = 1; i <= Scoreboard::MaxGroups; ++i)
        parts << number(scores[static_cast<std::size_t>(i)]);
    return parts.join(u',');
}

void readScores(const QString& value, std::array<int, Scoreboard::MaxGroups + 1>& target)
{
    const QStringList parts = value.split(u',');
    if (parts.size() != Scoreboard::MaxGroups)
        return;
    // Collected apart from the target, so that a bad score in the middle does not leave it half
    // old and half new. Element 0 stays 0 and is copied along.
    std::array<int, Scoreboard::MaxGroups + 1> scores{};
    for (int i = 0; i < Scoreboard::MaxGroups; ++i) {
        const std::optional<int> score = integer(parts[i]);
        if (!score)
            return;
        scores[static_cast<std::size_t>(i + 1)] = *score;
    }
    target = scores;
}

QString buzzesText(const std::vector<BuzzState::Buzz>& order)
{
    QStringList buzzes;
    for (const BuzzState::Buzz& b : order)
        buzzes << number(b.group) + u',' +
                      number(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 b.when.time_since_epoch())
                                 .count()) +
                      u',' + number(b.points);
    return buzzes.join(u';');
}

std::optional<std::vector<BuzzState::Buzz>> readBuzzes(const QString& value)
{
    std::vector<BuzzState::Buzz> order;
    // No buzzes is a valid value. Splitting the empty text would give one empty item, which the
    // test for three parts would refuse.
    if (value.isEmpty())
        return order;
    for (const QString& item : value.split(u';')) {
        const QStringList parts = item.split(u',');
        // One damaged buzz refuses the whole list, because the order of the rest would no longer
        // be the order played.
        if (parts.size() != 3)
            return std::nullopt;
        const std::optional<int> group = integer(parts[0], 1, Groups::Count);
        const std::optional<long long> when = wholeNumber(parts[1]);
        const std::optional<int> points = integer(parts[2]);
        if (!group || !when || !points)
            return std::nullopt;
        // Converts the stored nanoseconds to the clock's own unit, which need not be nanoseconds.
        order.push_back(
            {*group,
             BuzzState::Clock::time_point(std::chrono::duration_cast<BuzzState::Clock::duration>(
                 std::chrono::nanoseconds(*when))),
             *points});
    }
    return order;
}

QString colourText(const QColor& colour)
{
    // The value is unsigned and can exceed an int: opaque red, 0xFFFF0000, is written as
    // 4294901760. That is why readColour uses wholeNumber with its own bounds instead of integer.
    return number(static_cast<long long>(colour.rgba()));
}

void readColour(const QString& value, QColor& target)
{
    if (const std::optional<long long> rgba = wholeNumber(value);
        rgba && *rgba >= 0 && *rgba <= 0xFFFFFFFFll)
        target = QColor::fromRgba(static_cast<QRgb>(*rgba));
}

QString rectText(const QRect& rect)
{
    // readRect does not take the empty text as a rectangle and leaves its target alone, so reading
    // it back does not clear one set before.
    if (rect.isNull())
        return {};
    return QStringLiteral("%1,%2,%3,%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

void readRect(const QString& value, QRect& target)
{
    const QStringList parts = value.split(u',');
    if (parts.size() != 4)
        return;
    std::array<int, 4> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::optional<int> read = integer(parts[static_cast<qsizetype>(i)]);
        if (!read)
            return;
        numbers[i] = *read;
    }
    target = QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

QString positionText(const Random::Position& position)
{
    // The count is an unsigned 64-bit number, so it bypasses number(), which takes a signed one.
    return number(position.seed) + u',' + QString::number(position.drawn);
}

void readPosition(const QString& value, Random::Position& target)
{
    const QStringList parts = value.split(u',');
    if (parts.size() != 2)
        return;
    bool seedOk = false;
    bool drawnOk = false;
    // Read wider than the 32 bits it is kept in, so that a seed too large is refused below instead
    // of being cut to another seed.
    const unsigned long long seed = parts[0].toULongLong(&seedOk);
    const unsigned long long drawn = parts[1].toULongLong(&drawnOk);
    // A count beyond what the game lets its generator draw is damage; seeking to it could
    // take for ever.
    if (!seedOk || !drawnOk || seed > 0xFFFFFFFFull || drawn > Random::MaxDrawn)
        return;
    target = {static_cast<std::uint32_t>(seed), drawn};
}

} // namespace JournalValues
