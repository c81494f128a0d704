/*
 * Checks how a game record turns into spreadsheet text: the quoting of one field, the rows that
 * come out of the recorded events, and the bytes and name of the file. The row tests fill a
 * GameRecord in the order a game would and compare the whole list from Lines, so an extra, lacking
 * or misplaced row fails too. The second argument of Lines is the number of group columns after
 * the four fixed ones.
 */
#include "scoring/ScoreSheet.h"

#include "scoring/GameRecord.h"

#include <gtest/gtest.h>

namespace {

struct QuoteCase {
    const char* field;
    const char* written;
};

class ScoreSheetQuoteTest : public testing::TestWithParam<QuoteCase> {};

// The field stands between two plain ones, so a wrong separator or a quote that spills over shows
// up. Semicolon, quote, CR and LF bring quotes around the field, and an inner quote is doubled; a
// comma or an empty field brings none.
TEST_P(ScoreSheetQuoteTest, FieldIsQuotedOnlyWhereNeeded)
{
    const QString field = QString::fromUtf8(GetParam().field);
    EXPECT_EQ(ScoreSheet::JoinFields({QStringLiteral("1"), field, QStringLiteral("x")}),
              QStringLiteral("1;") + QString::fromUtf8(GetParam().written) + QStringLiteral(";x"));
}

INSTANTIATE_TEST_SUITE_P(Fields, ScoreSheetQuoteTest,
                         testing::Values(QuoteCase{"Biene.jpg", "Biene.jpg"}, QuoteCase{"", ""},
                                         QuoteCase{"Käse, groß.jpg", "Käse, groß.jpg"},
                                         QuoteCase{"a;b.jpg", "\"a;b.jpg\""},
                                         QuoteCase{"das \"Ding\".jpg", "\"das \"\"Ding\"\".jpg\""},
                                         QuoteCase{"zwei\r\nZeilen", "\"zwei\r\nZeilen\""},
                                         QuoteCase{"nur\nLF", "\"nur\nLF\""}));

// A picture name that a spreadsheet would run as a formula is written as text; a negative
// correction stays a number.
TEST(ScoreSheetTest, PictureNamesThatLookLikeFormulasAreMarkedAsText)
{
    // A leading =, @, +, -, tab or CR gets an apostrophe in front, and quoting comes after that:
    // the CR case ends up as quote, apostrophe, CR. A = inside the name changes nothing, and an
    // apostrophe already there is not doubled.
    const struct {
        const char* name;
        const char* written;
    } cases[] = {
        {"=1+1.jpg", "'=1+1.jpg"},
        {"=HYPERLINK(\"http:x\";\"y\").jpg", "\"'=HYPERLINK(\"\"http:x\"\";\"\"y\"\").jpg\""},
        {"@SUMME(A1).jpg", "'@SUMME(A1).jpg"},
        {"+49 171 2345.jpg", "'+49 171 2345.jpg"},
        {"-2+3.jpg", "'-2+3.jpg"},
        {"\t=1.jpg", "'\t=1.jpg"},
        {"\r=1.jpg", "\"'\r=1.jpg\""},
        {"Mehl=Zucker+Ei.jpg", "Mehl=Zucker+Ei.jpg"},
        {"'Zitat.jpg", "'Zitat.jpg"},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        SCOPED_TRACE(name.toStdString());
        GameRecord record;
        record.startRound(1, QStringLiteral("/b/") + name);
        record.correct(1, 1, -4);
        EXPECT_EQ(ScoreSheet::Lines(record, 1),
                  (QStringList{QStringLiteral("Runde;Bild;Gruppe;Punkte;A"),
                               QStringLiteral("1;%1;;;0").arg(QString::fromUtf8(c.written)),
                               QStringLiteral("1;Korrektur;A;-4;-4")}));
    }
}

TEST(ScoreSheetTest, HeaderNamesTheGroupsUpToTheLastColumn)
{
    const GameRecord empty;
    EXPECT_EQ(ScoreSheet::Lines(empty, 0), QStringList{QStringLiteral("Runde;Bild;Gruppe;Punkte")});
    EXPECT_EQ(ScoreSheet::Lines(empty, 3),
              QStringList{QStringLiteral("Runde;Bild;Gruppe;Punkte;A;B;C")});
}

TEST(ScoreSheetTest, EachKindOfRowInItsColumns)
{
    // Running totals fill the last columns: B has 7 from the start, A goes from 16 to 12 by the
    // -4, and the new game sets both to 0. The award completes its picture's row, while Uhr.jpg
    // without one keeps group and points empty.
    GameRecord record;
    record.correct(0, 2, 7); // before any picture: no round number
    record.startRound(1, QStringLiteral("/b/Biene.jpg"));
    record.award(1, QStringLiteral("/b/Biene.jpg"), 1, 16);
    record.startRound(2, QStringLiteral("/b/Uhr.jpg"));
    record.correct(2, 1, -4);
    record.newGame();

    EXPECT_EQ(
        ScoreSheet::Lines(record, 2),
        (QStringList{QStringLiteral("Runde;Bild;Gruppe;Punkte;A;B"),
                     QStringLiteral(";Korrektur;B;7;0;7"), QStringLiteral("1;Biene.jpg;A;16;16;7"),
                     QStringLiteral("2;Uhr.jpg;;;16;7"), QStringLiteral("2;Korrektur;A;-4;12;7"),
                     QStringLiteral(";Neues Spiel;;;0;0")}));
}

TEST(ScoreSheetTest, AWrongAnswerIsARowWithZeroPointsAndTheScoresAsBefore)
{
    GameRecord record;
    // In the wrong answer's row the word Falsch leads the field, so the = is harmless there; in
    // the award row it leads and gets the apostrophe.
    record.startRound(1, QStringLiteral("/b/=Biene.jpg"));
    record.wrongAnswer(1, QStringLiteral("/b/=Biene.jpg"), 2);
    record.award(1, QStringLiteral("/b/=Biene.jpg"), 1, 14);

    EXPECT_EQ(ScoreSheet::Lines(record, 2),
              (QStringList{QStringLiteral("Runde;Bild;Gruppe;Punkte;A;B"),
                           QStringLiteral("1;Falsch: =Biene.jpg;B;0;0;0"),
                           QStringLiteral("1;'=Biene.jpg;A;14;14;0")}));
}

TEST(ScoreSheetTest, FileIsUtf8WithByteOrderMarkAndCrLfAfterEveryLine)
{
    GameRecord record;
    record.startRound(1, QStringLiteral("/b/Käfer.jpg"));
    record.award(1, QStringLiteral("/b/Käfer.jpg"), 1, 16);

    // The literal is split after \xA4 because a hex escape takes in the hex digits that follow,
    // and the f and e of "fer" would count as such.
    EXPECT_EQ(ScoreSheet::Csv(record, 1), QByteArray("\xEF\xBB\xBFRunde;Bild;Gruppe;Punkte;A\r\n"
                                                     "1;K\xC3\xA4"
                                                     "fer.jpg;A;16;16\r\n"));
}

TEST(ScoreSheetTest, ProposedNameCarriesTheDateWithLeadingZeros)
{
    EXPECT_EQ(ScoreSheet::ProposedFileName(QDate(2027, 3, 5)),
              QStringLiteral("Quiblet-Punkte-2027-03-05.csv"));
    EXPECT_EQ(ScoreSheet::ProposedFileName(QDate(2026, 12, 17)),
              QStringLiteral("Quiblet-Punkte-2026-12-17.csv"));
}

} // namespace
