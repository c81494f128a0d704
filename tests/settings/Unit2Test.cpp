/*
 * Checks the info window, which shows either the info page or the instructions in one text box and
 * also serves as the splash. The fixture wires it to the main window and the settings window; the
 * tests open it through the main window's click handlers or fill it directly with impressung and
 * showInstructions. The wording is read back as plain text, colours, fonts and alignment through
 * the document. Position and link colour change on painting, so those tests show and paint the
 * window before they look.
 */
#include "settings/Unit2.h"
#include "GameFixture.h"
#include "TextFormats.h"
#include "game/Unit1.h"
#include "settings/Unit4.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QToolButton>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Each of the two phrases belongs to one text only, so finding it tells which text is shown.
const QString InfoPhrase =
    QStringLiteral("Anregungen, Kritik oder Fehlerbenachrichtigung an dieselbe Adresse.");
const QString InstructionsPhrase =
    QStringLiteral("Über Einstellungen können Sie das Programm Ihren Vorstellungen  anpassen:");

class InfoWindowTest : public GameFixture {
protected:
    InfoWindowTest()
    {
        mainWindow.setOtherWindows(&info, nullptr, &settings);
        settings.setInfoWindow(&info);
    }
    ~InfoWindowTest() override { info.hide(); }

    QString shownText() const { return info.RichEdit1()->toPlainText(); }
    // isVisibleTo asks whether the panel would show once the window does, so the answer holds for
    // a hidden window too.
    bool barShows() const { return info.Panel1()->isVisibleTo(&info); }

    // Declared before the two windows that are given its address, so it is destroyed after them.
    TForm2 info{platform};
    TForm1 mainWindow{game};
    TForm4 settings{game};
};

TEST_F(InfoWindowTest, InfoAndInstructionsReplaceEachOther)
{
    mainWindow.Button1Click();
    EXPECT_TRUE(shownText().contains(InfoPhrase));
    EXPECT_FALSE(shownText().contains(InstructionsPhrase));

    mainWindow.Anleitung1Click();
    EXPECT_TRUE(shownText().contains(InstructionsPhrase));
    EXPECT_FALSE(shownText().contains(InfoPhrase));

    mainWindow.Button1Click();
    EXPECT_TRUE(shownText().contains(InfoPhrase));
    EXPECT_FALSE(shownText().contains(InstructionsPhrase));
    EXPECT_FALSE(info.RichEdit1()->textCursor().hasSelection());
    EXPECT_TRUE(info.isVisible());
}

TEST_F(InfoWindowTest, SplashHidesTheBottomBarAndEveryLaterShowingShowsIt)
{
    info.impressung();
    // The bar is hidden before the window is shown, as for a splash. The next Button1Click must
    // bring it back without being told to.
    info.showButtonBar(false);
    info.show();
    info.paintNow();
    EXPECT_FALSE(info.Button1()->isVisible());
    EXPECT_FALSE(info.SpeedButton1()->isVisible());
    info.hide();

    mainWindow.Button1Click();
    EXPECT_TRUE(info.Button1()->isVisible());
    EXPECT_TRUE(info.SpeedButton1()->isVisible());

    // Hidden once more while the window stays open, so the instructions command must bring the bar
    // back itself and cannot rely on the window being opened anew.
    info.showButtonBar(false);
    mainWindow.Anleitung1Click();
    EXPECT_TRUE(barShows());
}

// The splash shows the Info text as a page: no scroll bars while the text fits, and no
// text cursor (the text is not for editing). A text longer than the window still scrolls.
TEST_F(InfoWindowTest, SplashShowsNoScrollBarsAndNoTextCursor)
{
    info.impressung();
    info.showButtonBar(false);
    info.show();
    info.paintNow();
    QTextEdit* text = info.RichEdit1();
    EXPECT_FALSE(text->verticalScrollBar()->isVisible());
    EXPECT_FALSE(text->horizontalScrollBar()->isVisible());
    const Qt::TextInteractionFlags flags = text->textInteractionFlags();
    EXPECT_FALSE(flags & Qt::TextEditable);
    EXPECT_FALSE(flags & Qt::TextSelectableByKeyboard) << "a keyboard selection shows a cursor";

    // Too small for the text, which now has to scroll. Pending resize and layout events are
    // handled before the scroll bar is looked at.
    info.resize(300, 150);
    QCoreApplication::processEvents();
    EXPECT_TRUE(text->verticalScrollBar()->isVisible());
}

TEST_F(InfoWindowTest, EveryPaintPlacesTheWindowAt100And100)
{
    info.show();
    info.paintNow();
    EXPECT_EQ(info.pos(), QPoint(100, 100));
    info.move(300, 250);
    // Proves that the move took effect, so the position after repaint can only come from the
    // paint, which repaint runs at once.
    ASSERT_EQ(info.pos(), QPoint(300, 250));
    info.repaint();
    EXPECT_EQ(info.pos(), QPoint(100, 100));
}

TEST_F(InfoWindowTest, LinkTurnsFromRedToBlueAtTheFirstPaint)
{
    // Red is set at construction and blue while painting, so the first check must come before
    // show.
    QToolButton* link = info.SpeedButton1();
    EXPECT_EQ(link->palette().color(QPalette::ButtonText), QColor(Qt::red));
    EXPECT_TRUE(link->font().underline());
    info.show();
    info.paintNow();
    EXPECT_EQ(link->palette().color(QPalette::ButtonText), QColor(Qt::blue));
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(InfoWindowTest, LinkOpensTheMakersAddressAndOkHides)
{
    mainWindow.Button1Click();
    // The platform's urls list must hold exactly one entry afterwards, so a click that opened the
    // address twice would fail.
    info.SpeedButton1()->click();
    EXPECT_EQ(platform.urls, QStringList{QStringLiteral("https://quiblet.example.org")});
    EXPECT_EQ(info.SpeedButton1()->text(), QStringLiteral("https://quiblet.example.org"));

    info.Button1()->click();
    EXPECT_FALSE(info.isVisible());
}

TEST_F(InfoWindowTest, InfoTextIsFormatted)
{
    info.impressung();
    QTextDocument* document = info.RichEdit1()->document();

    struct Case {
        const char* text;
        QColor colour;
        bool bold;
        int points;
    };
    const Case cases[] = {
        {"Quiblet", Qt::red, true, 24},
        {"Version Dezember 2026", Qt::blue, true, 16},
        {"Die Quiblet-Entwickler", Qt::blue, true, 16},
        {"Wenn Ihnen das Programm gefällt, dann schicken Sie eine Email an", QColor(0, 128, 0),
         true, 10},
        {":", Qt::black, false, 10},
        {"quiblet@example.org", Qt::red, true, 10},
        {"Anregungen, Kritik", QColor(0, 128, 0), true, 10},
    };
    // A bare ":" could match elsewhere, so it is looked up as "Email an:". Black is expected
    // although "Email an" is green, which works only if findFormatted gives the format at the end
    // of the match.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The colon follows the green sentence in a colour of its own.
        const FoundText found =
            findFormatted(document, std::strcmp(c.text, ":") == 0 ? QStringLiteral("Email an:")
                                                                  : QString::fromUtf8(c.text));
        EXPECT_EQ(found.format.foreground().color(), c.colour);
        EXPECT_EQ(found.format.fontWeight() >= QFont::Bold, c.bold);
        EXPECT_EQ(found.format.fontPointSize(), c.points);
        EXPECT_TRUE(found.format.fontFamilies().toStringList().contains(QStringLiteral("Arial")));
        // The mask leaves out the vertical flags that the alignment may carry as well.
        EXPECT_EQ(found.block.blockFormat().alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    }
}

TEST_F(InfoWindowTest, InstructionsKeepTheirBlanks)
{
    info.showInstructions();
    // Each paragraph becomes a line, and contains on the list compares whole lines. A lost double
    // blank, as in "durch  - am", or lost leading blanks would therefore fail.
    const QStringList lines = shownText().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.first(), QStringLiteral("Anleitung"));
    EXPECT_TRUE(lines.contains(InstructionsPhrase));
    EXPECT_TRUE(lines.contains(QStringLiteral("4. Die Erkennbarkeit der Bilder wird durch  - am "
                                              "Anfang große, dann immer kleiner werdende - "
                                              "Pixel gestört.")));
    EXPECT_TRUE(lines.contains(QStringLiteral("    Störgrad 0 (keine Pixel werden gezeigt). "
                                              "Störgrad 10 (erhebliche Erschwerung).")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Wer erkennt zuerst das Bild: Gruppe A oder Gruppe "
                                              "B (evtl. Gruppe C, D u.s.w.) ?")));
}

// After the designed text, the keys the designed text does not know, each named once.
TEST_F(InfoWindowTest, InstructionsEndWithTheFurtherKeys)
{
    info.showInstructions();
    const QString text = shownText();
    const qsizetype designedEnd =
        text.indexOf(QStringLiteral("wird die Schrift sofort oder erst beim Vollbild gezeigt."));
    const qsizetype section = text.indexOf(QStringLiteral("Weitere Tasten"));
    // indexOf gives -1 for a missing sentence, and a section anywhere in the text would then pass
    // the next check.
    ASSERT_GT(designedEnd, 0);
    EXPECT_GT(section, designedEnd);
    // Only the text from the heading on is searched, so a key named in the designed text does not
    // count.
    for (const char* key : {"F2:", "F3:", "F11 oder F5:", "Strg+Z:", "Bild ab", "Punkt (\".\")",
                            "Punkte exportieren", "Punkte eines früheren Spiels exportieren"})
        EXPECT_TRUE(text.mid(section).contains(QString::fromUtf8(key))) << key;
}

// The buzzers come last: what they are, their keys, what to buy and how to judge.
TEST_F(InfoWindowTest, InstructionsExplainTheBuzzers)
{
    info.showInstructions();
    const QString text = shownText();
    const qsizetype section = text.indexOf(QStringLiteral("Buzzer"));
    // indexOf finds the first mention, so this also demands that the word Buzzer does not occur
    // before the further keys.
    ASSERT_GT(section, text.indexOf(QStringLiteral("Weitere Tasten")));
    for (const char* part :
         {"Zifferntasten 1 bis 9 und 0", "Ziffernblock", "Gruppen A bis J", "USB-Gamecontroller",
          "Buzzer-Box", "Rücktaste", "\"Richtig\"", "\"Falsch\""})
        EXPECT_TRUE(text.mid(section).contains(QString::fromUtf8(part))) << part;
}

} // namespace
