/*
 * Checks the text format of picture captions in both directions. One half parses single lines into
 * style and text, with defaults filling whatever the header does not give, and derives the
 * caption's path from the picture's. The other half builds the style header and writes whole
 * files, which includes deleting a file that would hold no text. Two tests join the halves by
 * parsing what was built or written, so header and parser must change together.
 */
#include "captions/CaptionFile.h"

#include "ScratchFolder.h"
#include "platform/TextFile.h"
#include "settings/GameSettings.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The default style of these tests: 14 points, red letters on a black box.
const CaptionStyle Defaults{14, 0x0000FF, 0x000000};

// The text is what the parser returns, with a leading underscore still in it; the visible text is
// what remains once that mark is taken off.
struct ParseCase {
    const char* line;
    CaptionStyle style;
    const char* text;
    bool transparent;
    const char* visible;
};

// The quotes make an empty line and a blank at the end visible in a failure message.
void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << '"' << c.line << '"';
}

class ParseCaptionLineTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseCaptionLineTest, ReadsStyleAndText)
{
    const ParseCase& c = GetParam();
    const CaptionLine line = ParseCaptionLine(QString::fromUtf8(c.line), Defaults);
    EXPECT_EQ(line.Style.FontSize, c.style.FontSize);
    EXPECT_EQ(line.Style.FontColor, c.style.FontColor);
    EXPECT_EQ(line.Style.BackColor, c.style.BackColor);
    EXPECT_EQ(line.Text, QString::fromUtf8(c.text));
    // Two things make a line transparent: an underscore at the start of its text, or the box
    // colour FFFFFE.
    EXPECT_EQ(IsTransparentCaptionLine(line), c.transparent);
    EXPECT_EQ(VisibleCaptionText(line.Text), QString::fromUtf8(c.visible));
}

// A header splits by position into two digits of size and six each for letters and box:
// "#180000FFFFFFFE" is 0x18 = 24, 0000FF and FFFFFE. Each field is judged alone, so in "#180000FF
// _Text" size and letters count and only the absent box takes the default. A minus sign is no
// digit and spoils its field.
INSTANTIATE_TEST_SUITE_P(
    CaptionLines, ParseCaptionLineTest,
    testing::Values(
        // Blue letters on a yellow box, 24 points.
        ParseCase{"#18FF000000FFFF Hallo", {24, 0xFF0000, 0x00FFFF}, "Hallo", false, "Hallo"},
        ParseCase{"#180000FFFFFFFE Wer ist das?",
                  {24, 0x0000FF, 0xFFFFFE},
                  "Wer ist das?",
                  true,
                  "Wer ist das?"},
        ParseCase{"_Zweite Zeile", Defaults, "_Zweite Zeile", true, "Zweite Zeile"},
        ParseCase{"Nur Text", Defaults, "Nur Text", false, "Nur Text"},
        ParseCase{"", Defaults, "", false, ""},
        // Without a blank there is no text, and the header is not read.
        ParseCase{"#18FF000000FFFF", Defaults, "", false, ""},
        // An empty text after the blank: the header is not read either.
        ParseCase{"#18FF000000FFFF ", Defaults, "", false, ""},
        // One digit too few: the box field reaches the blank and falls back.
        ParseCase{"#1FF0000FFFFFF Text", {0x1F, 0xF0000F, 0x000000}, "Text", false, "Text"},
        ParseCase{"# Text", Defaults, "Text", false, "Text"},
        ParseCase{"#zz0000FFFFFFFF Text", {14, 0x0000FF, 0xFFFFFF}, "Text", false, "Text"},
        ParseCase{"#180000FF _Text", {24, 0x0000FF, 0x000000}, "_Text", true, "Text"},
        // Lower-case digits count; characters after the fourteenth are ignored.
        ParseCase{"#0aff00ffabcdefXYZ klein", {10, 0xFF00FF, 0xABCDEF}, "klein", false, "klein"},
        // A field with one bad character falls back alone.
        ParseCase{"#18FF00G000FFFF Hallo", {24, 0x0000FF, 0x00FFFF}, "Hallo", false, "Hallo"},
        ParseCase{"#18-00000000FFF Hallo", {24, 0x0000FF, 0x000FFF}, "Hallo", false, "Hallo"},
        // Only the first blank ends the header; the text keeps all later blanks.
        ParseCase{"#18FF000000FFFF  zwei  Blanks ",
                  {24, 0xFF0000, 0x00FFFF},
                  " zwei  Blanks ",
                  false,
                  " zwei  Blanks "},
        // A plain line that merely contains "#" later is plain text.
        ParseCase{"Nr. #1 ist_da", Defaults, "Nr. #1 ist_da", false, "Nr. #1 ist_da"},
        // FFFFFE means no box, however the line came about.
        ParseCase{"#0E0000FFFFFFFE ohne Kasten",
                  {14, 0x0000FF, 0xFFFFFE},
                  "ohne Kasten",
                  true,
                  "ohne Kasten"},
        ParseCase{"#0E0000FFfffffe klein", {14, 0x0000FF, 0xFFFFFE}, "klein", true, "klein"}));

TEST(ParseCaptionLine, PlainLinesTakeTheDefaultsOfTheMomentFromTheSettings)
{
    GameSettings settings;
    settings.CaptionFontSize = 30;
    settings.CaptionFontColor = 0x123456;
    settings.CaptionBackColor = 0x654321;
    // The size field is unreadable and both colour fields are absent, so all three values have to
    // come from the settings.
    const CaptionLine line =
        ParseCaptionLine(QStringLiteral("#zz Text"), DefaultCaptionStyle(settings));
    EXPECT_EQ(line.Style, (CaptionStyle{30, 0x123456, 0x654321}));
}

TEST(CaptionFilePath, ReplacesTheExtensionOfTheFileName)
{
    struct Case {
        const char* picture;
        const char* caption;
    };
    // Only the last dot after the last slash starts the extension: "Haus.alt.jpg" keeps ".alt",
    // and the dot in "/Meine.Bilder/Bild" belongs to the folder. A name without an extension gets
    // one added.
    const Case table[] = {
        {"/Bilder/Bild.jpg", "/Bilder/Bild.jp0"},
        {"/Bilder/Bild.bmp", "/Bilder/Bild.jp0"},
        {"/Bilder/Bild.JPEG", "/Bilder/Bild.jp0"},
        {"/Bilder/Haus.alt.jpg", "/Bilder/Haus.alt.jp0"},
        {"/Bilder/Bild", "/Bilder/Bild.jp0"},
        {"/Meine.Bilder/Bild", "/Meine.Bilder/Bild.jp0"},
        {"/Meine.Bilder/Bild.jpg", "/Meine.Bilder/Bild.jp0"},
        {"/Bilder/.jpg", "/Bilder/.jp0"},
        {"/Bilder/Bild.", "/Bilder/Bild.jp0"},
        {"Bild.jpg", "Bild.jp0"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.picture);
        EXPECT_EQ(CaptionFilePath(QString::fromUtf8(c.picture)), QString::fromUtf8(c.caption));
    }
}

TEST(BuildStyleHeader, WritesFourteenUpperCaseDigits)
{
    struct Case {
        int size;
        ColorValue font, back;
        bool transparent;
        const char* header;
    };
    // Sizes above 255 stop at FF, so 300 gives the same header as 255, while -1 is written as its
    // 32-bit pattern FFFFFFFF. Two and six digits are minimum widths: the colour 0x01000000 takes
    // eight, which makes the header longer than usual. A transparent line ignores the given box
    // colour and writes FFFFFE.
    const Case table[] = {
        {24, 0xFF0000, 0x00FFFF, false, "#18FF000000FFFF"},
        {24, 0x0000FF, 0x00FFFF, true, "#180000FFFFFFFE"},
        {0, 0, 0, false, "#00000000000000"},
        {5, 0xabcdef, 0x1, false, "#05ABCDEF000001"},
        {255, 0, 0, false, "#FF000000000000"},
        {300, 0, 0, false, "#FF000000000000"},
        {-1, 0, 0, false, "#FFFFFFFF000000000000"},
        {24, 0x01000000, 0, false, "#1801000000000000"},
        {24, -1, 0, true, "#18FFFFFFFFFFFFFE"},
        {24, 0, 0x7F000000, false, "#180000007F000000"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(BuildStyleHeader(c.size, c.font, c.back, c.transparent),
                  QString::fromUtf8(c.header));
    }
}

TEST(BuildStyleHeader, ReadsBackThroughTheParser)
{
    const QString header = BuildStyleHeader(40, 0x102030, 0x405060, false);
    // The blank has to be added here, since the header ends without one and the parser reads no
    // style from a line that has none.
    const CaptionLine line = ParseCaptionLine(header + QStringLiteral(" Zeile"), Defaults);
    EXPECT_EQ(line.Style, (CaptionStyle{40, 0x102030, 0x405060}));
    EXPECT_EQ(line.Text, QStringLiteral("Zeile"));
}

class WriteCaptionFileTest : public testing::Test {
protected:
    QString path() const { return folder.pathOf(QStringLiteral("Bild.jp0")); }

    ScratchFolder folder;
    // Handed to the writer once and put in front of each line it writes.
    const QString header = QStringLiteral("#18FF000000FFFF");
};

TEST_F(WriteCaptionFileTest, DropsEmptyLinesAtTheEndButKeepsBlankOnesAndInnerEmptyOnes)
{
    // Trimming runs from the end and stops at the first line that is not empty. The three empty
    // strings go, the line of two blanks stays, and so four of the seven lines are written.
    const QStringList lines{QStringLiteral("Hallo"),
                            QString(),
                            QStringLiteral("_Ende"),
                            QStringLiteral("  "),
                            QString(),
                            QString(),
                            QString()};
    ASSERT_EQ(WriteCaptionFile(path(), lines, header), 0);
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An inner empty line still gets its header and the separating blank, which keeps later lines
    // in their places. The last line ends in three blanks: the separator and its own two.
    EXPECT_EQ(file.readAll(), QByteArray("#18FF000000FFFF Hallo\r\n"
                                         "#18FF000000FFFF \r\n"
                                         "#18FF000000FFFF _Ende\r\n"
                                         "#18FF000000FFFF   \r\n"));
}

TEST_F(WriteCaptionFileTest, AllLinesEmptyDeletesTheFile)
{
    // The file must exist beforehand, or its absence afterwards would prove nothing.
    folder.addFile(QStringLiteral("Bild.jp0"), "#18FF000000FFFF alt\r\n");
    EXPECT_EQ(WriteCaptionFile(path(), {QString(), QString(), QString()}, header), 0);
    EXPECT_FALSE(QFile::exists(path()));
    // Nothing to delete is no error either.
    EXPECT_EQ(WriteCaptionFile(path(), {}, header), 0);
}

TEST_F(WriteCaptionFileTest, ReportsWhenTheFileCannotBeWrittenOrDeleted)
{
    // The subfolder is never created, and the writer must report that instead of making it.
    const QString missingFolder = folder.pathOf(QStringLiteral("fehlt/Bild.jp0"));
    EXPECT_NE(WriteCaptionFile(missingFolder, {QStringLiteral("x")}, header), 0);
    EXPECT_FALSE(QFile::exists(missingFolder));
    // A folder in the caption file's place can be neither replaced nor deleted.
    const QString inTheWay = folder.addFolder(QStringLiteral("Bild.jp0"));
    // The first call has text and so tries to write; the second has none and so tries to delete.
    // Both ways must report the failure.
    EXPECT_NE(WriteCaptionFile(inTheWay, {QStringLiteral("x")}, header), 0);
    EXPECT_NE(WriteCaptionFile(inTheWay, {QString()}, header), 0);
}

TEST_F(WriteCaptionFileTest, WrittenLinesReadBackWithTheirStyle)
{
    // The letters outside ASCII show that writer and reader agree on the encoding; the empty
    // string at the end must not come back as a second line.
    ASSERT_EQ(WriteCaptionFile(path(), {QStringLiteral("Größe"), QString()}, header), 0);
    const auto lines = TextFile::readLines(path());
    // Stops the test here if reading failed, before the result is dereferenced.
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 1);
    const CaptionLine line = ParseCaptionLine(lines->at(0), Defaults);
    EXPECT_EQ(line.Style, (CaptionStyle{24, 0xFF0000, 0x00FFFF}));
    EXPECT_EQ(line.Text, QStringLiteral("Größe"));
}

} // namespace
