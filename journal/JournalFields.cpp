#include "journal/JournalFields.h"

#include <QStringList>

#include <chrono>
#include <climits>

#include <optional>

namespace {

using JournalLine::Fields;

QString number(long long value)
{
    return QString::number(value);
}

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

template <std::size_t N, typename T> QString flags(const std::array<T, N>& values)
{
    QString text;
    text.reserve(static_cast<qsizetype>(N));
    for (const T& value : values)
        text += value ? u'1' : u'0';
    return text;
}

std::optional<QString> text(const Fields& fields, const QString& key)
{
    const auto found = fields.find(key);
    if (found == fields.end())
        return std::nullopt;
    return found->second;
}

std::optional<long long> wholeNumber(const QString& value)
{
    bool ok = false;
    const long long result = value.toLongLong(&ok);
    return ok ? std::optional<long long>(result) : std::nullopt;
}

// A number within the bounds, or nothing.
std::optional<int> integer(const Fields& fields, const QString& key, long long low = INT_MIN,
                           long long high = INT_MAX)
{
    const std::optional<QString> value = text(fields, key);
    if (!value)
        return std::nullopt;
    const std::optional<long long> result = wholeNumber(*value);
    if (!result || *result < low || *result > high)
        return std::nullopt;
    return static_cast<int>(*result);
}

void readInt(const Fields& fields, const QString& key, int& target, long long low = INT_MIN,
             long long high = INT_MAX)
{
    if (const std::optional<int> value = integer(fields, key, low, high))
        target = *value;
}

void readBool(const Fields& fields, const QString& key, bool& target)
{
    if (const std::optional<int> value = integer(fields, key, 0, 1))
        target = *value == 1;
}

void readText(const Fields& fields, const QString& key, QString& target)
{
    if (const std::optional<QString> value = text(fields, key))
        target = *value;
}

template <std::size_t N, typename T>
void readFlags(const Fields& fields, const QString& key, std::array<T, N>& target)
{
    const std::optional<QString> value = text(fields, key);
    if (!value || value->size() != static_cast<qsizetype>(N))
        return;
    for (const QChar c : *value) {
        if (c != u'0' && c != u'1')
            return;
    }
    for (std::size_t i = 0; i < N; ++i)
        target[i] = static_cast<T>(value->at(static_cast<qsizetype>(i)) == u'1' ? 1 : 0);
}

QString rowKey(std::size_t index)
{
    return QStringLiteral("row.") + number(static_cast<long long>(index));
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

void readColour(const Fields& fields, const QString& key, QColor& target)
{
    if (const std::optional<QString> value = text(fields, key)) {
        if (const std::optional<long long> rgba = wholeNumber(*value);
            rgba && *rgba >= 0 && *rgba <= 0xFFFFFFFFll)
            target = QColor::fromRgba(static_cast<QRgb>(*rgba));
    }
}

QString positionText(const Random::Position& position)
{
    return number(position.seed) + u',' + QString::number(position.drawn);
}

void readPosition(const Fields& fields, const QString& key, Random::Position& target)
{
    const std::optional<QString> value = text(fields, key);
    if (!value)
        return;
    const QStringList parts = value->split(u',');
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

} // namespace

JournalLine::Fields JournalState::fields(const QDateTime& time) const
{
    Fields f;
    f[JournalTimeKey] = time.toString(Qt::ISODate);

    f[QStringLiteral("s.path")] = settings.CurrentPicturePath;
    f[QStringLiteral("s.size")] = number(settings.PictureSize);
    f[QStringLiteral("s.reveal")] = number(settings.RevealMode);
    f[QStringLiteral("s.points")] = number(settings.ShowPoints);
    f[QStringLiteral("s.noise")] = number(settings.NoiseLevel);
    f[QStringLiteral("s.order")] = number(settings.PictureOrder);
    f[QStringLiteral("s.font")] = settings.CaptionFontName;
    f[QStringLiteral("s.fontsize")] = number(settings.CaptionFontSize);
    f[QStringLiteral("s.fontcolor")] = number(settings.CaptionFontColor);
    f[QStringLiteral("s.backcolor")] = number(settings.CaptionBackColor);
    f[QStringLiteral("s.tips")] = flag(settings.ShowTips);
    f[QStringLiteral("s.groups")] = number(settings.GroupCount);
    f[QStringLiteral("s.caption")] = flag(settings.CaptionAtOnce);
    f[QStringLiteral("s.noiseon")] = flag(settings.NoiseEnabled);

    f[QStringLiteral("r.covered")] = flags(reveal.Covered);
    f[QStringLiteral("r.last")] = number(reveal.LastUncovered);
    f[QStringLiteral("r.full")] = flag(reveal.FullView);

    f[QStringLiteral("t.start")] = flag(tips.StartTipVisible);
    f[QStringLiteral("t.hint")] = flag(tips.MenuHintVisible);
    f[QStringLiteral("t.menu")] = flag(tips.MenuBarVisible);

    QStringList scores;
    for (int i = 1; i <= Scoreboard::MaxGroups; ++i)
        scores << number(scoreboard.Scores[static_cast<std::size_t>(i)]);
    f[QStringLiteral("b.scores")] = scores.join(u',');
    f[QStringLiteral("b.remaining")] = number(scoreboard.RemainingPoints);
    f[QStringLiteral("b.round")] = number(scoreboard.Round);
    f[QStringLiteral("b.awarded")] = scoreboard.AwardedPictures;
    if (const std::optional<Scoreboard::Award>& last = scoreboard.LastAward)
        f[QStringLiteral("b.last")] = number(last->group) + u',' + number(last->points) + u',' +
                                      flag(last->fieldWasVisible) + u',' + last->path;
    f[QStringLiteral("b.group")] = number(scoreboard.PictureAwardGroup);
    f[QStringLiteral("b.pointstext")] = scoreboard.PointsText;
    f[QStringLiteral("b.roundtext")] = scoreboard.RoundText;
    f[QStringLiteral("b.pointsvisible")] = flag(scoreboard.PointsVisible);
    f[QStringLiteral("b.roundvisible")] = flag(scoreboard.RoundVisible);
    for (int i = 1; i <= Scoreboard::MaxGroups; ++i)
        f[QStringLiteral("b.text.") + number(i)] =
            scoreboard.ScoreTexts[static_cast<std::size_t>(i)];
    f[QStringLiteral("b.scorevisible")] = flags(scoreboard.ScoreVisible);
    f[QStringLiteral("b.buttonvisible")] = flags(scoreboard.ButtonVisible);

    const std::vector<GameRecord::Row>& rows = record.rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        f[rowKey(i)] = rowText(rows[i]);

    f[QStringLiteral("shown")] = shown.text();
    f[QStringLiteral("tiles")] = flags(tiles.ticks());
    f[QStringLiteral("random")] = positionText(random.position());
    f[QStringLiteral("c.random")] = positionText(composition.random);
    f[QStringLiteral("c.sync")] = flag(composition.sync);
    f[QStringLiteral("c.tiles")] = flags(composition.ticks);
    f[QStringLiteral("c.fill")] = number(static_cast<long long>(composition.fill.rgba()));
    f[QStringLiteral("picture")] = picturePath;
    f[QStringLiteral("fill")] = number(static_cast<long long>(fill.rgba()));
    f[QStringLiteral("black")] = flag(black);
    f[QStringLiteral("buzz")] = buzzesText(buzzes.order);
    f[QStringLiteral("buzz.locked")] = flags(buzzes.lockedOut);
    f[QStringLiteral("buzz.decided")] = flag(buzzes.decided);
    return f;
}

void JournalState::restore(const JournalLine::Fields& f) const
{
    readText(f, QStringLiteral("s.path"), settings.CurrentPicturePath);
    readInt(f, QStringLiteral("s.size"), settings.PictureSize);
    readInt(f, QStringLiteral("s.reveal"), settings.RevealMode);
    readInt(f, QStringLiteral("s.points"), settings.ShowPoints);
    readInt(f, QStringLiteral("s.noise"), settings.NoiseLevel);
    readInt(f, QStringLiteral("s.order"), settings.PictureOrder);
    if (std::optional<QString> font = text(f, QStringLiteral("s.font"))) {
        qsizetype length = GameSettings::MaxCaptionFontNameLength;
        // Never half a character: a cut between the two halves of a surrogate pair.
        if (font->size() > length && font->at(length - 1).isHighSurrogate())
            --length;
        settings.CaptionFontName = font->left(length);
    }
    readInt(f, QStringLiteral("s.fontsize"), settings.CaptionFontSize);
    readInt(f, QStringLiteral("s.fontcolor"), settings.CaptionFontColor);
    readInt(f, QStringLiteral("s.backcolor"), settings.CaptionBackColor);
    readBool(f, QStringLiteral("s.tips"), settings.ShowTips);
    readInt(f, QStringLiteral("s.groups"), settings.GroupCount, 0, Scoreboard::MaxGroups);
    readBool(f, QStringLiteral("s.caption"), settings.CaptionAtOnce);
    readBool(f, QStringLiteral("s.noiseon"), settings.NoiseEnabled);

    readFlags(f, QStringLiteral("r.covered"), reveal.Covered);
    readInt(f, QStringLiteral("r.last"), reveal.LastUncovered, 0, CoverTile::Count - 1);
    readBool(f, QStringLiteral("r.full"), reveal.FullView);

    readBool(f, QStringLiteral("t.start"), tips.StartTipVisible);
    readBool(f, QStringLiteral("t.hint"), tips.MenuHintVisible);
    readBool(f, QStringLiteral("t.menu"), tips.MenuBarVisible);

    if (const std::optional<QString> value = text(f, QStringLiteral("b.scores"))) {
        const QStringList parts = value->split(u',');
        if (parts.size() == Scoreboard::MaxGroups) {
            std::array<int, Scoreboard::MaxGroups + 1> scores{};
            bool good = true;
            for (int i = 0; i < Scoreboard::MaxGroups && good; ++i) {
                const std::optional<long long> score = wholeNumber(parts[i]);
                good = score && *score >= INT_MIN && *score <= INT_MAX;
                if (good)
                    scores[static_cast<std::size_t>(i + 1)] = static_cast<int>(*score);
            }
            if (good)
                scoreboard.Scores = scores;
        }
    }
    readInt(f, QStringLiteral("b.remaining"), scoreboard.RemainingPoints);
    readInt(f, QStringLiteral("b.round"), scoreboard.Round);
    readText(f, QStringLiteral("b.awarded"), scoreboard.AwardedPictures);
    scoreboard.LastAward.reset();
    if (const std::optional<QString> value = text(f, QStringLiteral("b.last"))) {
        const QStringList parts = value->split(u',');
        const std::optional<long long> group =
            parts.size() >= 4 ? wholeNumber(parts[0]) : std::nullopt;
        const std::optional<long long> points =
            parts.size() >= 4 ? wholeNumber(parts[1]) : std::nullopt;
        if (group && *group >= 1 && *group <= Scoreboard::MaxGroups && points &&
            *points >= INT_MIN && *points <= INT_MAX)
            scoreboard.LastAward =
                Scoreboard::Award{static_cast<int>(*group), static_cast<int>(*points),
                                  value->section(u',', 3), parts[2] == u"1"};
    }
    readInt(f, QStringLiteral("b.group"), scoreboard.PictureAwardGroup, 0, Scoreboard::MaxGroups);
    readText(f, QStringLiteral("b.pointstext"), scoreboard.PointsText);
    readText(f, QStringLiteral("b.roundtext"), scoreboard.RoundText);
    readBool(f, QStringLiteral("b.pointsvisible"), scoreboard.PointsVisible);
    readBool(f, QStringLiteral("b.roundvisible"), scoreboard.RoundVisible);
    for (int i = 1; i <= Scoreboard::MaxGroups; ++i)
        readText(f, QStringLiteral("b.text.") + number(i),
                 scoreboard.ScoreTexts[static_cast<std::size_t>(i)]);
    readFlags(f, QStringLiteral("b.scorevisible"), scoreboard.ScoreVisible);
    readFlags(f, QStringLiteral("b.buttonvisible"), scoreboard.ButtonVisible);

    std::vector<GameRecord::Row> rows;
    for (std::size_t i = 0;; ++i) {
        const std::optional<QString> value = text(f, rowKey(i));
        if (!value)
            break;
        if (const std::optional<GameRecord::Row> row = readRow(*value))
            rows.push_back(*row);
    }
    record.restoreRows(std::move(rows));

    if (const std::optional<QString> value = text(f, QStringLiteral("shown"))) {
        shown.clear();
        shown.append(*value);
    }
    TileCheckBoxes::Ticks ticks = tiles.ticks();
    readFlags(f, QStringLiteral("tiles"), ticks);
    tiles.restore(ticks);
    Random::Position position = random.position();
    readPosition(f, QStringLiteral("random"), position);
    random.moveTo(position);
    readPosition(f, QStringLiteral("c.random"), composition.random);
    readBool(f, QStringLiteral("c.sync"), composition.sync);
    readFlags(f, QStringLiteral("c.tiles"), composition.ticks);
    readColour(f, QStringLiteral("c.fill"), composition.fill);
    readText(f, QStringLiteral("picture"), picturePath);
    readColour(f, QStringLiteral("fill"), fill);
    readBool(f, QStringLiteral("black"), black);
    if (const std::optional<QString> value = text(f, QStringLiteral("buzz"))) {
        if (std::optional<std::vector<BuzzState::Buzz>> order = readBuzzes(*value))
            buzzes.order = std::move(*order);
    }
    readFlags(f, QStringLiteral("buzz.locked"), buzzes.lockedOut);
    readBool(f, QStringLiteral("buzz.decided"), buzzes.decided);
}

JournalSummary summarize(const JournalLine::Fields& fields)
{
    JournalSummary summary;
    if (const std::optional<QString> time = text(fields, JournalTimeKey))
        summary.stopped = QDateTime::fromString(*time, Qt::ISODate);
    readInt(fields, QStringLiteral("b.round"), summary.round);
    summary.played = fields.contains(rowKey(0));
    if (const std::optional<QString> value = text(fields, QStringLiteral("b.scores"))) {
        const QStringList parts = value->split(u',');
        for (int i = 0; i < parts.size() && i < Scoreboard::MaxGroups; ++i) {
            const std::optional<long long> score = wholeNumber(parts[i]);
            if (score && *score > summary.leadingScore && *score <= INT_MAX) {
                summary.leadingScore = static_cast<int>(*score);
                summary.leadingGroup = i + 1;
            }
        }
    }
    return summary;
}
