#include "journal/JournalFields.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace {

// A value other than the default for every field of the table, as the journal writes it.
const std::map<QString, QStringList> Samples = {
    {"s.path", {"/quiz/Bilder/Löwe, Tiger.jpg"}},
    {"s.size", {"1"}},
    {"s.reveal", {"1"}},
    {"s.points", {"1"}},
    {"s.noise", {"9"}},
    {"s.order", {"1"}},
    {"s.font", {"DejaVu Serif"}},
    {"s.fontsize", {"30"}},
    {"s.fontcolor", {"65535"}},
    {"s.backcolor", {"2105376"}},
    {"s.tips", {"0"}},
    {"s.groups", {"7"}},
    {"s.caption", {"1"}},
    {"s.noiseon", {"0"}},
    {"r.covered", {"11111111110001111"}},
    {"r.last", {"12"}},
    {"r.full", {"1"}},
    {"t.start", {"1"}},
    {"t.hint", {"1"}},
    {"t.menu", {"0"}},
    {"b.scores", {"1,2,3,4,5,6,7,8,9,-10"}},
    {"b.remaining", {"9"}},
    {"b.round", {"4"}},
    {"b.awarded", {"/quiz/a.jpg/quiz/b, c.jpg"}},
    {"b.last", {"3,14,1,/quiz/b, c.jpg"}},
    {"b.group", {"3"}},
    {"b.pointstext", {" Punkte: 9"}},
    {"b.roundtext", {"4. Runde"}},
    {"b.pointsvisible", {"1"}},
    {"b.roundvisible", {"1"}},
    {"b.text.1", {"A: 1"}},
    {"b.text.2", {"B: 2"}},
    {"b.text.3", {"C: 3"}},
    {"b.text.4", {"D: 4"}},
    {"b.text.5", {"E: 5"}},
    {"b.text.6", {"F: 6"}},
    {"b.text.7", {"G: 7"}},
    {"b.text.8", {"H: 8"}},
    {"b.text.9", {"I: 9"}},
    {"b.text.10", {"J: -10"}},
    {"b.scorevisible", {"01100000000"}},
    {"b.buttonvisible", {"01111111000"}},
    {"row", {"0,1,2,14,Hund, Katze.jpg", "1,1,2,-3,", "2,2,0,,", "3,2,4,0,Löwe.jpg"}},
    {"shown", {"/quiz/a.jpg/quiz/b, c.jpg"}},
    {"tiles", {"01010101010101010"}},
    {"random", {"4711,99"}},
    {"c.random", {"17,5"}},
    {"c.sync", {"1"}},
    {"c.tiles", {"11110000000000000"}},
    {"c.fill", {"4284945847"}},
    {"picture", {"/quiz/b, c.jpg"}},
    {"fill", {"4280295456"}},
    {"black", {"1"}},
    {"buzz", {"4,1090000000000,14;2,1090040000000,12"}},
    {"buzz.locked", {"00001000000"}},
    {"buzz.decided", {"1"}},
    {"w.screen", {"1280,0,1920,1080"}},
    {"w.full", {"1"}},
};

const QDateTime Stamp(QDate(2026, 12, 17), QTime(20, 15));

// A game's state and generator, both as at start.
struct Saved {
    GameState state;
    Random random;
    JournalState journal{state, random};
    bool isDefault() const
    {
        return state == GameState() && random.position() == Random().position();
    }
};

// Each row on its own: its sample read into a fresh state changes that state, is written
// back exactly as it was read, and a state restored from the record is the same state. No
// two rows keep the same part of the state.
TEST(JournalFields, EveryRowComesBackThroughARecord)
{
    std::vector<std::unique_ptr<Saved>> byRow;
    for (const JournalField& field : JournalFields::table()) {
        SCOPED_TRACE(field.key.toStdString());
        const auto sample = Samples.find(field.key);
        ASSERT_NE(sample, Samples.end()) << "a row without a sample in this test";
        Saved& written = *byRow.emplace_back(std::make_unique<Saved>());
        field.read(sample->second, written.journal);
        EXPECT_FALSE(written.isDefault()) << "the sample changes nothing";
        EXPECT_EQ(field.write(written.journal), sample->second);

        Saved restored;
        restored.journal.restore(written.journal.fields(Stamp));
        EXPECT_TRUE(restored.state == written.state);
        EXPECT_EQ(restored.random.position(), written.random.position());
    }
    const std::vector<JournalField>& table = JournalFields::table();
    for (std::size_t i = 0; i < byRow.size(); ++i) {
        for (std::size_t j = i + 1; j < byRow.size(); ++j)
            EXPECT_FALSE(byRow[i]->state == byRow[j]->state &&
                         byRow[i]->random.position() == byRow[j]->random.position())
                << table[i].key.toStdString() << " and " << table[j].key.toStdString()
                << " keep the same part";
    }
}

// Every row at once, and the fields the record holds: one per key, numbered fields for the
// record's rows.
TEST(JournalFields, TheWholeStateComesBackThroughARecord)
{
    Saved written;
    for (const JournalField& field : JournalFields::table())
        field.read(Samples.at(field.key), written.journal);
    const JournalLine::Fields fields = written.journal.fields(Stamp);
    JournalLine::Fields expected = {{JournalTimeKey, QStringLiteral("2026-12-17T20:15:00")}};
    for (const auto& [key, values] : Samples) {
        if (key == u"row") {
            for (qsizetype i = 0; i < values.size(); ++i)
                expected[key + u'.' + QString::number(i)] = values[i];
        } else {
            expected[key] = values.front();
        }
    }
    EXPECT_EQ(fields, expected);

    Saved restored;
    restored.journal.restore(fields);
    EXPECT_TRUE(restored.state == written.state);
    EXPECT_EQ(restored.random.position(), written.random.position());
    EXPECT_EQ(restored.state.record.rows().size(), 4u);
    EXPECT_EQ(restored.state.scoreboard.LastAward->path, QStringLiteral("/quiz/b, c.jpg"));
}

// Each key names one field: no key twice, none the time's, and no key that a numbered
// row's fields ("row.0") could take for its own.
TEST(JournalFields, KeysAreUnique)
{
    std::set<QString> keys{JournalTimeKey};
    std::set<QString> numbered;
    for (const JournalField& field : JournalFields::table()) {
        EXPECT_TRUE(keys.insert(field.key).second) << field.key.toStdString();
        if (field.numbering == JournalField::Numbering::FromZero)
            numbered.insert(field.key + u'.');
    }
    for (const QString& key : keys) {
        for (const QString& prefix : numbered)
            EXPECT_FALSE(key.startsWith(prefix)) << key.toStdString();
    }
    EXPECT_EQ(keys.size(), Samples.size() + 1);
}

} // namespace
