/*
 * Puts together three German help documents as HTML strings from the same small pieces. A Run
 * becomes a span, one or more spans become a paragraph, and document joins the finished paragraphs
 * in the order given. The public functions differ only in their texts and in the local helpers
 * that fix font, size and colour for their usual lines. Each call builds its document anew and
 * changes no shared state.
 */
#include "settings/HelpTexts.h"

#include "platform/LegacyFonts.h"

#include <QColor>
#include <QStringList>

namespace {

// The colours reach the HTML through QColor::name, so Green, for example, is written as #008000.
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor Green(0, 128, 0);
const QColor Black(0, 0, 0);

// These are the designed font names; they go into a style only by way of familyList. Like the
// colours they are set up at program start, so the help functions should not be called from
// another file's static initialisation.
const QString SansSerif = QStringLiteral("MS Sans Serif");
const QString Serif = QStringLiteral("Times New Roman");
const QString Arial = QStringLiteral("Arial");

// One piece of text in one format.
struct Run {
    // Plain text, not HTML: formatted escapes it, so quotes, "<" and "&" are written here as
    // themselves, and a tag would show up as text.
    QString text;
    // A single designed name such as "MS Sans Serif", not a list; familyList adds the rest.
    QString family;
    int points;
    QColor colour;
    bool bold;
};

// The CSS family list names the designed font first and its stand-in after it, the same
// choice the windows make through legacyFont.
QString familyList(const QString& family)
{
    // Only the family names are taken from this font. The 12 never reaches the HTML, where the
    // size comes from the run or from emptyLine.
    QStringList quoted;
    // Single quotes hold names with blanks together and leave the double quotes to the style
    // attribute that surrounds the list; a double quote here would end that attribute early.
    for (const QString& name : legacyFont(family, 12).families())
        quoted << QStringLiteral("'%1'").arg(name);
    return quoted.join(QLatin1Char(','));
}

QString formatted(const Run& run)
{
    // Each arg call fills the lowest marker left in the whole string, including what earlier calls
    // put in. The text therefore goes in last: with nothing filled in after it, a "%1" inside a
    // help text stays as it is.
    return QStringLiteral("<span style=\"font-family:%1; font-size:%2pt; color:%3; "
                          "font-weight:%4;\">%5</span>")
        .arg(familyList(run.family))
        .arg(run.points)
        .arg(run.colour.name())
        .arg(run.bold ? 700 : 400)
        .arg(run.text.toHtmlEscaped());
}

// A paragraph without spacing above or below, like a line of a rich-text box; blanks are
// kept as they are, since some texts rely on double and leading blanks.
QString paragraph(const QList<Run>& runs, bool centred = false)
{
    // The paragraph sets only alignment, margin and the handling of blanks. Font, size, colour and
    // weight come from the spans, so runs of different formats can share a line.
    QString html = QStringLiteral("<p align=\"%1\" style=\"margin:0px; white-space:pre-wrap;\">")
                       .arg(centred ? QStringLiteral("center") : QStringLiteral("left"));
    // Nothing is put between the runs. A blank between two of them must be part of a text, as in "
    // löscht alles:", which follows a red run.
    for (const Run& run : runs)
        html += formatted(run);
    return html + QStringLiteral("</p>");
}

QString paragraph(const Run& run, bool centred = false)
{
    // The list is named outright to reach the other overload; passing the run itself would call
    // this function again without end.
    return paragraph(QList<Run>{run}, centred);
}

// An empty line as tall as a line of the given font.
QString emptyLine(const QString& family, int points)
{
    // With no run there is no span to carry the font, so family and size stand on the paragraph
    // itself.
    return QStringLiteral("<p style=\"-qt-paragraph-type:empty; margin:0px; font-family:%1; "
                          "font-size:%2pt;\"><br /></p>")
        .arg(familyList(family))
        .arg(points);
}

// Takes finished HTML and escapes nothing, so its parts must come from paragraph or emptyLine and
// not be bare text.
QString document(const QStringList& paragraphs)
{
    return QStringLiteral("<html><body>") + paragraphs.join(QString()) +
           QStringLiteral("</body></html>");
}

} // namespace

namespace HelpTexts {

QString settingsHelp()
{
    // Returns a Run and not a paragraph, so the same format can fill a line alone or stand beside
    // the red words in the middle of one.
    auto blue = [](const QString& text) { return Run{text, SansSerif, 10, Blue, false}; };
    // The second paragraph holds only four blanks. They survive because paragraph keeps blanks,
    // and so it shows as an empty line under the heading.
    return document({
        paragraph(Run{QStringLiteral("Einstellungen:"), SansSerif, 12, Red, true}),
        paragraph(blue(QStringLiteral("    "))),
        paragraph(blue(QStringLiteral(
            "Die Erkennbarkeit der Bilder wird durch - am Anfang große, dann immer kleiner "
            "werdende - Pixel gestört. Einstellungen von Störgrad 0 (es werden keine Pixel "
            "gezeigt) bis hin zu hin zu Störgrad 10 (erhebliche Erschwerung)."))),
        emptyLine(SansSerif, 10),
        paragraph({blue(QStringLiteral(
                       "Im Spiel erhält durch Taste \"A\" (oder Klick auf \"A\") die Gruppe A, "
                       "durch Taste \"B\" die Gruppe B die Punkte aufaddiert . (Anzahl der "
                       "Spielgruppen kann eingestellt werden).  Klick auf ")),
                   Run{QStringLiteral("rotes Feld (\"Punkte...\")"), SansSerif, 10, Red, true},
                   blue(QStringLiteral(" löscht alles:"))}),
        emptyLine(SansSerif, 10),
        paragraph(blue(QStringLiteral("Beenden des Programms:Taste \"Esc\" (links oben) zeigt "
                                      "das Menü. Dann Menü \"Datei|Beenden\"."))),
    });
}

QString infoText()
{
    // Unlike the helper in settingsHelp this one returns a whole centred paragraph, so it suits
    // lines in a single format only.
    auto line = [](const QString& text, int points, const QColor& colour, bool bold) {
        return paragraph(Run{text, Arial, points, colour, bold}, true);
    };
    // The line that asks for an email has a green text and a black colon. It is therefore built
    // from two runs and has to ask for centring itself, which the helper does for the others.
    return document({
        line(QStringLiteral("Quiblet"), 24, Red, true),
        line(QStringLiteral("Version Dezember 2026"), 16, Blue, true),
        line(QStringLiteral("Die Quiblet-Entwickler"), 16, Blue, true),
        emptyLine(Arial, 12),
        line(QStringLiteral("Das Programm ist frei für den privaten Gebrauch,"), 12, Blue, false),
        line(QStringLiteral("für Schulen und Universitäten"), 12, Blue, false),
        line(QStringLiteral("und für gemeinnützige Organisationen."), 12, Blue, false),
        emptyLine(Arial, 10),
        paragraph({Run{QStringLiteral("Wenn Ihnen das Programm gefällt, dann schicken Sie eine "
                                      "Email an"),
                       Arial, 10, Green, true},
                   Run{QStringLiteral(":"), Arial, 10, Black, false}},
                  true),
        line(QStringLiteral("quiblet@example.org"), 10, Red, true),
        line(QStringLiteral("Anregungen, Kritik oder Fehlerbenachrichtigung an dieselbe Adresse."),
             10, Green, true),
        emptyLine(Arial, 10),
        line(QStringLiteral("Viel Spaß beim Raten wünschen"), 10, Red, true),
        line(QStringLiteral("die Quiblet-Entwickler"), 10, Red, true),
    });
}

QString instructions()
{
    // Gives a whole left-aligned paragraph, ready for the list below. Each call starts a new line,
    // so a sentence spread over two calls breaks there at any window width.
    auto text = [](const QString& line) { return paragraph(Run{line, Serif, 12, Black, false}); };
    // Gives only a Run, because the question about the groups changes from red to black and back
    // within one line; each use has to be wrapped in paragraph.
    auto bold = [](const QString& line, const QColor& colour) {
        return Run{line, SansSerif, 10, colour, true};
    };
    // Has the same family and size as the lines made by text, so a gap is one text line high. The
    // gap under the title is made separately, at the title's 14 points.
    const QString empty = emptyLine(Serif, 12);
    // The order here is the order on screen. Section headings such as "Buzzer" are written as Runs
    // of their own, since bold would give them the smaller sans-serif type. Keys, menu entries and
    // group letters are named in plain literals, so a change to them elsewhere in the program has
    // to be carried over here by hand. Leading blanks, as before "Störgrad 0", indent a line under
    // its numbered item.
    return document({
        paragraph(Run{QStringLiteral("Anleitung"), Serif, 14, Red, false}, true),
        emptyLine(Serif, 14),
        text(QStringLiteral("Sie werden zunächst aufgefordert, einen Ordner zu wählen, in dem sich "
                            "die Bilder (JPG) befinden.")),
        empty,
        text(QStringLiteral(
            "Je nach Einstellung wird dann das erste Bild oder ein zufälliges Bild ausgewählt.")),
        text(QStringLiteral(
            "(Oder Sie laden mit Menü \"Datei||Bild auswählen\" ein ganz spezielles Bild.)")),
        empty,
        text(QStringLiteral(
            "Wenn Sie nun die Leertaste betätigen wird immer mehr vom Bild aufgedeckt.")),
        empty,
        text(QStringLiteral(
            "Auf diese Weise können Sie einen Wettbewerb unter den Zuschauern starten:")),
        text(QStringLiteral("(Das Vorbild ist ein bekanntes Ratespiel im Fernsehen, bei dem ein "
                            "verdecktes Bild Stück für Stück aufgedeckt wird.)")),
        empty,
        paragraph({bold(QStringLiteral("Wer erkennt zuerst das Bild: Gruppe A oder Gruppe B"), Red),
                   bold(QStringLiteral(" (evtl. Gruppe C, D u.s.w.)"), Black),
                   bold(QStringLiteral(" ?"), Red)}),
        paragraph(
            bold(QStringLiteral(
                     "Bei Taste \"A\", \"B\" u.s.w. erhält diese Gruppe die Punktzahl aufaddiert."),
                 Blue)),
        paragraph(
            bold(QStringLiteral("Bei Klick auf \"Punkte ...\" wird neues Spiel begonnen."), Red)),
        empty,
        text(QStringLiteral(
            "Über Einstellungen können Sie das Programm Ihren Vorstellungen  anpassen:")),
        text(QStringLiteral("1. Vollbild oder Originalgröße")),
        text(QStringLiteral("2. Reihenfolge der Ausschnitte (zufällig oder im Kreis herum)")),
        text(QStringLiteral("3. Punktestand anzeigen (je früher ein Bild erkannt wird, umso mehr "
                            "Punkte werden gegeben)")),
        text(QStringLiteral("4. Die Erkennbarkeit der Bilder wird durch  - am Anfang große, dann "
                            "immer kleiner werdende - Pixel gestört.")),
        text(QStringLiteral(
            "    Störgrad 0 (keine Pixel werden gezeigt). Störgrad 10 (erhebliche Erschwerung).")),
        empty,
        text(QStringLiteral("Durch einen \"Mausklick rechts\" auf das Bild können Sie das Bild "
                            "beschriften. Je nach Einstellung")),
        text(QStringLiteral("wird die Schrift sofort oder erst beim Vollbild gezeigt.")),
        empty,
        paragraph(Run{QStringLiteral("Weitere Tasten"), Serif, 12, Red, true}),
        text(QStringLiteral("F2: das Fenster für den Spielleiter (\"Moderation\") öffnen und "
                            "schließen, am besten auf dem eigenen Bildschirm.")),
        text(QStringLiteral("F3: den Spielstand groß über dem Bild zeigen und wieder verbergen.")),
        text(QStringLiteral("F11 oder F5: ganzer Bildschirm und zurück; Esc verlässt ihn auch.")),
        text(QStringLiteral("Strg+Z: die letzte Punktvergabe für das Bild zurücknehmen.")),
        text(QStringLiteral("Bild ab, Pfeil rechts, Pfeil unten (die Tasten eines "
                            "Präsentations-Klickers): wie die Leertaste.")),
        text(QStringLiteral("Punkt (\".\"): den Bildschirm schwarz machen und wieder zeigen.")),
        text(QStringLiteral("Menü \"Datei||Punkte exportieren…\": den Spielverlauf als "
                            "Tabelle speichern; \"Punkte eines früheren Spiels exportieren…\" "
                            "speichert ihn für eines der letzten Spiele.")),
        empty,
        paragraph(Run{QStringLiteral("Buzzer"), Serif, 12, Red, true}),
        text(QStringLiteral("Mit Buzzern sieht jeder, welche Gruppe sich zuerst gemeldet hat. "
                            "Die Zifferntasten 1 bis 9 und 0 (oben auf der Tastatur oder im "
                            "Ziffernblock) sind die Buzzer der Gruppen A bis J.")),
        text(QStringLiteral("Als Buzzer taugt jeder USB-Gamecontroller oder eine Buzzer-Box, "
                            "die Ziffern tippt (wie eine Tastatur).")),
        text(QStringLiteral("Solange ein Bild noch nicht ganz aufgedeckt ist, zählt der erste "
                            "Buzzer: Sein Buchstabe erscheint groß über dem Bild, ein Summton "
                            "erklingt, und die Leertaste deckt nichts mehr auf, bis Sie "
                            "entschieden haben.")),
        text(QStringLiteral("Richtig: Eingabetaste und der Buchstabe der Gruppe (oder "
                            "\"Richtig\" im Fenster \"Moderation\") geben die Punkte, die beim "
                            "Buzzern galten.")),
        text(QStringLiteral("Falsch: Rücktaste (oder \"Falsch\"). Die Gruppe ist für dieses "
                            "Bild gesperrt; wer als Nächster gebuzzert hat, ist dran, sonst geht "
                            "das Aufdecken weiter.")),
        text(QStringLiteral("Das Fenster \"Moderation\" zeigt die Reihenfolge mit den "
                            "Millisekunden nach dem ersten Buzzer. Ein neues Bild gibt alle "
                            "Buzzer wieder frei.")),
        paragraph(
            Run{QStringLiteral("Gamecontroller und Joysticks als Buzzer"), Serif, 12, Red, true}),
        text(QStringLiteral("Jeder USB-Gamecontroller und jeder Joystick (auch ein Satz "
                            "Buzzer-Handsender an einem Empfänger) kann als Buzzer dienen; "
                            "Treiber sind nicht nötig.")),
        text(QStringLiteral("Jeder Knopf buzzert. Ohne Zuordnung gehört der zuerst "
                            "angeschlossene Controller Gruppe A, der zweite Gruppe B u.s.w.")),
        text(QStringLiteral("Menü \"Aktionen||Buzzer zuordnen\": nacheinander für jede Gruppe "
                            "den Buzzer drücken; Esc beendet die Zuordnung.")),
        text(QStringLiteral("Die Zuordnung wird neben der Einstellungsdatei gespeichert und gilt "
                            "auch nach Aus- und Wiedereinstecken.")),
    });
}

} // namespace HelpTexts
