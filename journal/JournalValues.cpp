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
    const long long result = value.toLongLong(&ok);
    return ok ? std::optional<long long>(result) : std::nullopt;
}

// A number within the bounds, or nothing.
std::optional<int> integer(const QString& value, long long low, long long high)
{
    const std::optional<long long> result = wholeNumber(value);
    if (!result || *result < low || *result > high)
        return std::nullopt;
    return static_cast<int>(*result);
}

// kind,round,group,points (empty for none),picture: the picture last, as it may hold commas.
QString rowText(const GameRecord::Row& row)
{
    return number(static_cast<int>(row.kind)) + u',' + number(row.round) + u',' +
           number(row.group) + u',' + (row.points ? number(*row.points) : QString()) + u',' +
           row.picture;
}

std::optional<GameRecord::Row> readRow(const QString& value)
{
    const QStringList parts = value.split(u',');
    if (parts.size() < 5)
        return std::nullopt;
    const std::optional<long long> kind = wholeNumber(parts[0]);
    const std::optional<long long> round = wholeNumber(parts[1]);
    const std::optional<long long> group = wholeNumber(parts[2]);
    const std::optional<long long> points =
        parts[3].isEmpty() ? std::optional<long long>(0) : wholeNumber(parts[3]);
    if (!kind || *kind < 0 || *kind > 3 || !round || *round < INT_MIN || *round > INT_MAX ||
        !group || *group < 0 || *group > GameRecord::MaxGroups || !points || *points < INT_MIN ||
        *points > INT_MAX)
        return std::nullopt;
    GameRecord::Row row;
    row.kind = static_cast<GameRecord::Row::Kind>(*kind);
    row.round = static_cast<int>(*round);
    row.group = static_cast<int>(*group);
    if (!parts[3].isEmpty())
        row.points = static_cast<int>(*points);
    row.picture = value.section(u',', 4);
    return row;
}

// group,points,field was visible,path: the path last, as it may hold commas.
QString awardText(const Scoreboard::Award& award)
{
    return number(award.group) + u',' + number(award.points) + u',' + flag(award.fieldWasVisible) +
           u',' + award.path;
}

std::optional<Scoreboard::Award> readAward(const QString& value)
{
    const QStringList parts = value.split(u',');
    const std::optional<long long> group = parts.size() >= 4 ? wholeNumber(parts[0]) : std::nullopt;
    const std::optional<long long> points =
        parts.size() >= 4 ? wholeNumber(parts[1]) : std::nullopt;
    if (!group || *group < 1 || *group > Scoreboard::MaxGroups || !points || *points < INT_MIN ||
        *points > INT_MAX)
        return std::nullopt;
    return Scoreboard::Award{static_cast<int>(*group), static_cast<int>(*points),
                             value.section(u',', 3), parts[2] == u"1"};
}

QString scoresText(const std::array<int, Scoreboard::MaxGroups + 1>& scores)
{
    QStringList parts;
    for (int i = 1; i <= Scoreboard::MaxGroups; ++i)
        parts << number(scores[static_cast<std::size_t>(i)]);
    return parts.join(u',');
}

void readScores(const QString& value, std::array<int, Scoreboard::MaxGroups + 1>& target)
{
    const QStringList parts = value.split(u',');
    if (parts.size() != Scoreboard::MaxGroups)
        return;
    std::array<int, Scoreboard::MaxGroups + 1> scores{};
    for (int i = 0; i < Scoreboard::MaxGroups; ++i) {
        const std::optional<long long> score = wholeNumber(parts[i]);
        if (!score || *score < INT_MIN || *score > INT_MAX)
            return;
        scores[static_cast<std::size_t>(i + 1)] = static_cast<int>(*score);
    }
    target = scores;
}

// group,nanoseconds of the steady clock,points for each buzz, joined by ";". The steady
// clock runs on across runs until the computer restarts, so a resumed game orders the
// buzzes still to come after those it kept.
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
    if (value.isEmpty())
        return order;
    for (const QString& item : value.split(u';')) {
        const QStringList parts = item.split(u',');
        if (parts.size() != 3)
            return std::nullopt;
        const std::optional<long long> group = wholeNumber(parts[0]);
        const std::optional<long long> when = wholeNumber(parts[1]);
        const std::optional<long long> points = wholeNumber(parts[2]);
        if (!group || *group < 1 || *group > Groups::Count || !when || !points ||
            *points < INT_MIN || *points > INT_MAX)
            return std::nullopt;
        order.push_back(
            {static_cast<int>(*group),
             BuzzState::Clock::time_point(std::chrono::duration_cast<BuzzState::Clock::duration>(
                 std::chrono::nanoseconds(*when))),
             static_cast<int>(*points)});
    }
    return order;
}

QString colourText(const QColor& colour)
{
    return number(static_cast<long long>(colour.rgba()));
}

void readColour(const QString& value, QColor& target)
{
    if (const std::optional<long long> rgba = wholeNumber(value);
        rgba && *rgba >= 0 && *rgba <= 0xFFFFFFFFll)
        target = QColor::fromRgba(static_cast<QRgb>(*rgba));
}

QString positionText(const Random::Position& position)
{
    return number(position.seed) + u',' + QString::number(position.drawn);
}

void readPosition(const QString& value, Random::Position& target)
{
    const QStringList parts = value.split(u',');
    if (parts.size() != 2)
        return;
    bool seedOk = false;
    bool drawnOk = false;
    const unsigned long long seed = parts[0].toULongLong(&seedOk);
    const unsigned long long drawn = parts[1].toULongLong(&drawnOk);
    // A count beyond any evening's draws is damage; seeking to it would take for ever.
    constexpr unsigned long long MaxDrawn = 1ull << 40;
    if (!seedOk || !drawnOk || seed > 0xFFFFFFFFull || drawn > MaxDrawn)
        return;
    target = {static_cast<std::uint32_t>(seed), drawn};
}

} // namespace JournalValues
