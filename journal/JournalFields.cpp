/*
 * Turns the game's state and its generator's position into keyed text fields for the journal and
 * back again. One table holds, per key, a function that writes the value from the state and one
 * that reads it into the state. JournalState::fields() walks that table to build the complete set
 * of fields, which Journal compares with what it last wrote; JournalState::restore() walks the
 * same table in the other direction. Besides these loops, summarize() takes a few values straight
 * from the fields for the resume question, and windowPlaceIn() restores the window's place alone,
 * without touching the running game.
 */
#include "journal/JournalFields.h"

#include "journal/JournalValues.h"

#include <QStringList>

#include <optional>

namespace {

using JournalLine::Fields;
using Numbering = JournalField::Numbering;

// The keys that the resume question reads besides the table.
const QString ScoresKey = QStringLiteral("b.scores");
// Named once because both the table and summarize() use it: were the two spellings to differ, the
// journal would still restore, but the resume question would miss the round.
const QString RoundKey = QStringLiteral("b.round");
// The bare key never stands in the journal; the rows are stored as "row.0", "row.1" and so on.
const QString RecordKey = QStringLiteral("row");
const QString WindowScreenKey = QStringLiteral("w.screen");
const QString WindowFullKey = QStringLiteral("w.full");

// The index is written without padding: "row" and 3 give "row.3", "b.text" and 10 give
// "b.text.10". Writing and reading both build their keys here, so they cannot drift apart.
QString numberedKey(const QString& key, std::size_t index)
{
    return key + u'.' + QString::number(index);
}

// No value means that the key is missing, which differs from a key with an empty value: an empty
// picture path, for instance, is a real value and is read back as such.
std::optional<QString> text(const Fields& fields, const QString& key)
{
    const auto found = fields.find(key);
    if (found == fields.end())
        return std::nullopt;
    return found->second;
}

using namespace JournalValues;

// The row of a field of one value, from how the value is written from the state and read
// into it; a missing field is not read.
JournalField single(const QString& key, std::function<QString(const GameState&)> write,
                    std::function<void(const QString&, GameState&)> read)
{
    // Writing yields exactly one value whatever the state holds, so such a field is present in
    // each set of fields that fields() builds. The two functions are moved into the row, which
    // keeps them for as long as the table lives.
    return {
        key, Numbering::None,
        [write = std::move(write)](const JournalState& s) { return QStringList{write(s.state)}; },
        [read = std::move(read)](const QStringList& values, const JournalState& s) {
            // restore() calls read for missing fields too, with an empty list; without this test
            // front() would be called on an empty list.
            if (!values.isEmpty())
                read(values.front(), s.state);
        }};
}

// The rows of the common kinds. `part` gives the part of the state the field keeps, from a
// const state for writing and from a state for reading: [](auto& s) -> auto& { ... }.
template <typename Part> JournalField textField(const char* key, Part part)
{
    // The same accessor serves both directions, so it has to return a reference: if it returned a
    // value, the assignment would go to a temporary copy and the state would keep its old text.
    return single(
        QString::fromLatin1(key), [part](const GameState& s) { return part(s); },
        [part](const QString& value, GameState& s) { part(s) = value; });
}

// The limits apply to reading only. The defaults are those of int, so that a number accepted as
// long long always fits the part; rows whose value is a group or a tile index pass narrower ones.
// When integer() yields nothing, the part keeps the value it had before the restore.
template <typename Part>
JournalField integerField(const char* key, Part part, long long low = INT_MIN,
                          long long high = INT_MAX)
{
    return single(
        QString::fromLatin1(key), [part](const GameState& s) { return number(part(s)); },
        [part, low, high](const QString& value, GameState& s) {
            if (const std::optional<int> read = integer(value, low, high))
                part(s) = *read;
        });
}

// Read as a number from 0 to 1 and only then turned into a bool; when integer() yields nothing for
// the text, the flag stays as it was instead of becoming false.
template <typename Part> JournalField flagField(const char* key, Part part)
{
    return single(
        QString::fromLatin1(key), [part](const GameState& s) { return flag(part(s)); },
        [part](const QString& value, GameState& s) {
            if (const std::optional<int> read = integer(value, 0, 1))
                part(s) = *read == 1;
        });
}

// Unlike the number rows, this one hands the part itself to readFlags(), which changes it in
// place.
template <typename Part> JournalField flagsField(const char* key, Part part)
{
    return single(
        QString::fromLatin1(key), [part](const GameState& s) { return flagsText(part(s)); },
        [part](const QString& value, GameState& s) { readFlags(value, part(s)); });
}

// As with the flags, readColour() receives the part by reference, so no result comes back here to
// be checked.
template <typename Part> JournalField colourField(const char* key, Part part)
{
    return single(
        QString::fromLatin1(key), [part](const GameState& s) { return colourText(part(s)); },
        [part](const QString& value, GameState& s) { readColour(value, part(s)); });
}

// The keys are the format on disk: a renamed key makes the value in an existing journal count as
// missing. A further part of the state needs just one more row here, as writing and restoring both
// follow the table. Rows are read in the order in which they stand.
std::vector<JournalField> makeTable()
{
    std::vector<JournalField> rows = {
        textField(
            "s.path", [](auto& s) -> auto& { return s.settings.CurrentPicturePath; }),
        integerField(
            "s.size", [](auto& s) -> auto& { return s.settings.PictureSize; }),
        integerField(
            "s.reveal", [](auto& s) -> auto& { return s.settings.RevealMode; }),
        integerField(
            "s.points", [](auto& s) -> auto& { return s.settings.ShowPoints; }),
        integerField(
            "s.noise", [](auto& s) -> auto& { return s.settings.NoiseLevel; }),
        integerField(
            "s.order", [](auto& s) -> auto& { return s.settings.PictureOrder; }),
        single(
            QStringLiteral("s.font"), [](const GameState& s) { return s.settings.CaptionFontName; },
            [](const QString& font, GameState& s) {
                // The length is tested first, so at(length - 1) is reached only when that position
                // exists. With a limit of 10, say, and a name of 12 units whose unit at index 9 is
                // a high surrogate, 9 units are kept; otherwise 10.
                qsizetype length = GameSettings::MaxCaptionFontNameLength;
                // Never half a character: a cut between the two halves of a surrogate pair.
                if (font.size() > length && font.at(length - 1).isHighSurrogate())
                    --length;
                s.settings.CaptionFontName = font.left(length);
            }),
        integerField(
            "s.fontsize", [](auto& s) -> auto& { return s.settings.CaptionFontSize; }),
        integerField(
            "s.fontcolor", [](auto& s) -> auto& { return s.settings.CaptionFontColor; }),
        integerField(
            "s.backcolor", [](auto& s) -> auto& { return s.settings.CaptionBackColor; }),
        flagField(
            "s.tips", [](auto& s) -> auto& { return s.settings.ShowTips; }),
        integerField(
            "s.groups", [](auto& s) -> auto& { return s.settings.GroupCount; }, 0,
            Scoreboard::MaxGroups),
        flagField(
            "s.caption", [](auto& s) -> auto& { return s.settings.CaptionAtOnce; }),
        flagField(
            "s.noiseon", [](auto& s) -> auto& { return s.settings.NoiseEnabled; }),

        flagsField(
            "r.covered", [](auto& s) -> auto& { return s.revealState.Covered; }),
        integerField(
            "r.last", [](auto& s) -> auto& { return s.revealState.LastUncovered; }, 0,
            CoverTile::Count - 1),
        flagField(
            "r.full", [](auto& s) -> auto& { return s.revealState.FullView; }),

        flagField(
            "t.start", [](auto& s) -> auto& { return s.tips.StartTipVisible; }),
        flagField(
            "t.hint", [](auto& s) -> auto& { return s.tips.MenuHintVisible; }),
        flagField(
            "t.menu", [](auto& s) -> auto& { return s.tips.MenuBarVisible; }),

        single(
            ScoresKey, [](const GameState& s) { return scoresText(s.scoreboard.Scores); },
            [](const QString& value, GameState& s) { readScores(value, s.scoreboard.Scores); }),
        integerField(
            "b.remaining", [](auto& s) -> auto& { return s.scoreboard.RemainingPoints; }),
        single(
            RoundKey, [](const GameState& s) { return number(s.scoreboard.Round); },
            [](const QString& value, GameState& s) {
                // A local read instead of integerField(), because the key is the shared RoundKey,
                // a QString, while the helpers take a character literal.
                if (const std::optional<int> round = integer(value))
                    s.scoreboard.Round = *round;
            }),
        textField(
            "b.awarded", [](auto& s) -> auto& { return s.scoreboard.AwardedPictures; }),
        // Without an award to take back there is no field, and a missing field takes none
        // back.
        {QStringLiteral("b.last"), Numbering::None,
         [](const JournalState& s) {
             const std::optional<Scoreboard::Award>& last = s.state.scoreboard.LastAward;
             return last ? QStringList{awardText(*last)} : QStringList();
         },
         [](const QStringList& values, const JournalState& s) {
             s.state.scoreboard.LastAward.reset();
             if (!values.isEmpty())
                 s.state.scoreboard.LastAward = readAward(values.front());
         }},
        integerField(
            "b.group", [](auto& s) -> auto& { return s.scoreboard.PictureAwardGroup; }, 0,
            Scoreboard::MaxGroups),
        textField(
            "b.pointstext", [](auto& s) -> auto& { return s.scoreboard.PointsText; }),
        textField(
            "b.roundtext", [](auto& s) -> auto& { return s.scoreboard.RoundText; }),
        flagField(
            "b.pointsvisible", [](auto& s) -> auto& { return s.scoreboard.PointsVisible; }),
        flagField(
            "b.roundvisible", [](auto& s) -> auto& { return s.scoreboard.RoundVisible; }),
    };
    // One row per group, with keys from "b.text.1" up to MaxGroups; the element at index 0 is not
    // journaled. Because the count starts at 1, these are separate rows without numbering: a
    // FromZero row would look for "b.text.0" first, miss it and read nothing.
    for (int i = 1; i <= Scoreboard::MaxGroups; ++i) {
        const auto group = static_cast<std::size_t>(i);
        // The group is captured by value, since the functions are called long after this loop has
        // ended.
        rows.push_back(single(
            numberedKey(QStringLiteral("b.text"), group),
            [group](const GameState& s) { return s.scoreboard.ScoreTexts[group]; },
            [group](const QString& value, GameState& s) {
                s.scoreboard.ScoreTexts[group] = value;
            }));
    }
    std::vector<JournalField> rest = {
        flagsField(
            "b.scorevisible", [](auto& s) -> auto& { return s.scoreboard.ScoreVisible; }),
        flagsField(
            "b.buttonvisible", [](auto& s) -> auto& { return s.scoreboard.ButtonVisible; }),

        // The record's rows, one field each; a row that cannot be read is left out.
        {RecordKey, Numbering::FromZero,
         [](const JournalState& s) {
             QStringList values;
             for (const GameRecord::Row& row : s.state.record.rows())
                 values << rowText(row);
             return values;
         },
         [](const QStringList& values, const JournalState& s) {
             // The rows are gathered first and then replace the record as a whole. If the second
             // of three cannot be read, the third moves up to second place. With no row fields at
             // all the record becomes empty, so a restore never leaves rows of the game that was
             // there before.
             std::vector<GameRecord::Row> rows;
             for (const QString& value : values) {
                 if (const std::optional<GameRecord::Row> row = readRow(value))
                     rows.push_back(*row);
             }
             s.state.record.restoreRows(std::move(rows));
         }},

        single(
            QStringLiteral("shown"), [](const GameState& s) { return s.shownList.text(); },
            [](const QString& value, GameState& s) {
                // Cleared first, so that the restored text replaces the list instead of being
                // added to what it already holds.
                s.shownList.clear();
                s.shownList.append(value);
            }),
        // The boxes are set back without their change handler.
        single(
            QStringLiteral("tiles"), [](const GameState& s) { return flagsText(s.tiles.ticks()); },
            [](const QString& value, GameState& s) {
                // Starts from the present ticks, so that a value readFlags() cannot use sets the
                // boxes back to what they already show.
                TileCheckBoxes::Ticks ticks = s.tiles.ticks();
                readFlags(value, ticks);
                s.tiles.restore(ticks);
            }),
        {QStringLiteral("random"), Numbering::None,
         [](const JournalState& s) { return QStringList{positionText(s.random.position())}; },
         [](const QStringList& values, const JournalState& s) {
             // Starts from the generator's present position, because moveTo() is called in any
             // case: with a missing field the generator is moved to where it already stands.
             Random::Position position = s.random.position();
             if (!values.isEmpty())
                 readPosition(values.front(), position);
             s.random.moveTo(position);
         }},
        single(
            QStringLiteral("c.random"),
            [](const GameState& s) { return positionText(s.compositionStart.random); },
            [](const QString& value, GameState& s) {
                // This position belongs to the stored start of the composition and is only data
                // here; reading it does not move the generator, which the row "random" does.
                readPosition(value, s.compositionStart.random);
            }),
        flagField(
            "c.sync", [](auto& s) -> auto& { return s.compositionStart.sync; }),
        flagsField(
            "c.tiles", [](auto& s) -> auto& { return s.compositionStart.ticks; }),
        colourField(
            "c.fill", [](auto& s) -> auto& { return s.compositionStart.fill; }),
        textField(
            "picture", [](auto& s) -> auto& { return s.picturePath; }),
        colourField(
            "fill", [](auto& s) -> auto& { return s.sceneFill.fill; }),
        flagField(
            "black", [](auto& s) -> auto& { return s.sceneFill.black; }),
        single(
            QStringLiteral("buzz"), [](const GameState& s) { return buzzesText(s.buzzes.order); },
            [](const QString& value, GameState& s) {
                // The order of the buzzes is replaced as a whole or not at all, never in part.
                if (std::optional<std::vector<BuzzState::Buzz>> order = readBuzzes(value))
                    s.buzzes.order = std::move(*order);
            }),
        flagsField(
            "buzz.locked", [](auto& s) -> auto& { return s.buzzes.lockedOut; }),
        flagField(
            "buzz.decided", [](auto& s) -> auto& { return s.buzzes.decided; }),
        single(
            WindowScreenKey, [](const GameState& s) { return rectText(s.windowPlace.screen); },
            [](const QString& value, GameState& s) { readRect(value, s.windowPlace.screen); }),
        flagField(
            "w.full", [](auto& s) -> auto& { return s.windowPlace.fullScreen; }),
    };
    // Moved rather than copied, which spares copying the stored functions; rest is not used
    // afterwards.
    rows.insert(rows.end(), std::make_move_iterator(rest.begin()),
                std::make_move_iterator(rest.end()));
    return rows;
}

} // namespace

const std::vector<JournalField>& JournalFields::table()
{
    // Built at the first call and then kept until the program ends, so the returned reference
    // stays valid. The rows hold no game state of their own; it is passed to them at each call,
    // which lets one table serve several states.
    static const std::vector<JournalField> rows = makeTable();
    return rows;
}

JournalLine::Fields JournalState::fields(const QDateTime& time) const
{
    Fields f;
    // The time has no row in the table, so restore() ignores it. GameJournal passes the same key
    // to Journal::record(), where a change of the time alone makes no record.
    f[JournalTimeKey] = time.toString(Qt::ISODate);
    for (const JournalField& field : JournalFields::table()) {
        const QStringList values = field.write(*this);
        if (field.numbering == Numbering::None) {
            // An empty list leaves the key out altogether, which is how an award that was taken
            // back disappears from the fields.
            if (!values.isEmpty())
                f[field.key] = values.front();
            continue;
        }
        for (qsizetype i = 0; i < values.size(); ++i)
            f[numberedKey(field.key, static_cast<std::size_t>(i))] = values[i];
    }
    return f;
}

// Each row's read is called, even when its field is missing. Rows made by single() then leave the
// state alone, but "b.last" drops the award and "row" empties the record. Fields holding only part
// of a game therefore must not be restored into a running one. Keys without a row are ignored.
void JournalState::restore(const JournalLine::Fields& f) const
{
    for (const JournalField& field : JournalFields::table()) {
        QStringList values;
        if (field.numbering == Numbering::None) {
            if (const std::optional<QString> value = text(f, field.key))
                values << *value;
        } else {
            // The first gap ends the reading: with "row.0", "row.1" and "row.3" present, only the
            // first two are taken.
            for (std::size_t i = 0;; ++i) {
                const std::optional<QString> value = text(f, numberedKey(field.key, i));
                if (!value)
                    break;
                values << *value;
            }
        }
        field.read(values, *this);
    }
}

WindowPlace windowPlaceIn(const JournalLine::Fields& fields)
{
    // The place's rows alone, read by the table into a state of its own.
    JournalLine::Fields place;
    for (const QString& key : {WindowScreenKey, WindowFullKey}) {
        if (const std::optional<QString> value = text(fields, key))
            place[key] = *value;
    }
    // A separate state and generator are needed because restoring these two fields alone into the
    // game would clear its record and its last award. If a field is missing, that part of the
    // result keeps the default of a new state.
    GameState state;
    Random random;
    JournalState{state, random}.restore(place);
    return state.windowPlace;
}

// These are the keys summarize() looks up, so the two have to change together. Of the record only
// row 0 counts, since its presence alone tells that something was played.
bool JournalSummary::readsKey(const QString& key)
{
    return key == JournalTimeKey || key == RoundKey || key == ScoresKey ||
           key == numberedKey(RecordKey, 0);
}

JournalSummary summarize(const JournalLine::Fields& fields)
{
    JournalSummary summary;
    if (const std::optional<QString> time = text(fields, JournalTimeKey))
        summary.stopped = QDateTime::fromString(*time, Qt::ISODate);
    // A missing or unreadable round leaves the summary's default in place, so damage to one value
    // does not spoil the rest of the question.
    if (const std::optional<QString> round = text(fields, RoundKey)) {
        if (const std::optional<int> value = integer(*round))
            summary.round = *value;
    }
    summary.played = fields.contains(numberedKey(RecordKey, 0));
    if (const std::optional<QString> value = text(fields, ScoresKey)) {
        const QStringList parts = value->split(u',');
        for (int i = 0; i < parts.size() && i < Scoreboard::MaxGroups; ++i) {
            // Scores are read wider than int and those above INT_MAX are passed over, so the cast
            // below cannot overflow. The comparison is strict, so on a tie the group with the
            // lower number leads: once 30 has been taken as the lead, "30,50,50" gives group 2
            // with 50. The index counts from 0, the groups from 1.
            const std::optional<long long> score = wholeNumber(parts[i]);
            if (score && *score > summary.leadingScore && *score <= INT_MAX) {
                summary.leadingScore = static_cast<int>(*score);
                summary.leadingGroup = i + 1;
            }
        }
    }
    return summary;
}
