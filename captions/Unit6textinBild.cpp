/*
 * Runs a modal editor that loads the current picture's caption into a text box and writes it back.
 * Two styles run side by side: the m_memo fields dress the box and go into the saved header, while
 * the default caption style in the game's settings dresses the sample label. Opening carries the
 * file's styles into the settings and from there into the box; the font and colour buttons set
 * both. OpenCaptionEditor must come before a save, because it computes the path that Button1Click
 * writes to.
 */
#include "captions/Unit6textinBild.h"

#include "captions/CaptionFile.h"
#include "captions/CaptionFont.h"
#include "game/Game.h"
#include "platform/LegacyFonts.h"
#include "platform/QuizMasterPlacement.h"
#include "platform/SafeWriter.h"
#include "platform/TextFile.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <optional>

namespace {

constexpr int DesignedClientWidth = 501;
constexpr int DesignedClientHeight = 259;
// The panel ends flush with the designed window: 419 + 82 = 501, and both are 259 high.
constexpr QRect Panel1Designed(419, 0, 82, 259);

const QStringList HelpLines = {
    QStringLiteral("Sie können hier für jedes Bild mit Klick auf die rechte Maustaste einen  "
                   "(mehrzeilgen)"),
    QStringLiteral("Titel eingeben. Der Text wird in einer separaten Datei (Endung .txt) "
                   "gespeichert mit"),
    QStringLiteral("Informationen über (Größe), [Farbe] und {Hintergrundfarbe bzw. alles "
                   "transparent}. "),
    QStringLiteral("(Zeilen, die mit \"_\" beginnen sind stets tranparent.)"),
};

// The roles are parameters because a text edit paints with Text and Base, a label with WindowText
// and Window. Starting from the widget's own palette keeps its other colours.
void setColours(QWidget* widget, QPalette::ColorRole textRole, QPalette::ColorRole backRole,
                ColorValue text, ColorValue back)
{
    QPalette palette = widget->palette();
    palette.setColor(textRole, toQColor(text));
    palette.setColor(backRole, toQColor(back));
    widget->setPalette(palette);
}

QPushButton* makeButton(const QString& text, const QRect& geometry, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setGeometry(geometry);
    // Enter in the caption box makes a new line; it must not press a button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

const QString TForm6textInBild::SampleText =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ\nabcdefghijklmnopqrstuvwxyz");

TForm6textInBild::TForm6textInBild(Game& game, QWidget* parent) : QDialog(parent), m_game(game)
{
    setWindowTitle(QStringLiteral("Bild wird beschriftet"));
    // Closing this dialog must not count as closing the application's last window.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(legacyFont(QStringLiteral("MS Sans Serif"), 11));
    // The controls must exist first: both calls below use their pointers unchecked.
    createControls();
    applyMemoStyle();
    showDefaultStyle();
}

// Each control has the dialog or the panel as its parent, and Qt deletes it along with that
// parent; the member pointers own nothing. Positions inside the panel count from the panel's
// corner.
void TForm6textInBild::createControls()
{
    m_label1 =
        new QLabel(QStringLiteral("Bei vollem Bild wird folgender Text eingeblendet."), this);
    m_label1->setGeometry(0, 0, 388, 20);
    m_label1->setFont(legacyFont(QStringLiteral("MS Sans Serif"), 16, true));
    QPalette red = m_label1->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_label1->setPalette(red);

    m_memo1 = new QPlainTextEdit(this);
    m_memo1->setGeometry(0, 24, 409, 121);
    // One row on screen stays one caption line, however long it is.
    m_memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_memo2 = new QPlainTextEdit(this);
    m_memo2->setGeometry(0, 152, 409, 65);
    m_memo2->setPlainText(HelpLines.join(u'\n'));
    QPalette face = m_memo2->palette();
    face.setColor(QPalette::Base, palette().color(QPalette::Window));
    m_memo2->setPalette(face);

    m_button1 = makeButton(QStringLiteral("Schliessen"), QRect(80, 232, 75, 25), this);
    connect(m_button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    m_button2 = makeButton(QStringLiteral("Abbrechen"), QRect(240, 232, 75, 25), this);
    connect(m_button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    m_panel1 = new QWidget(this);
    m_panel1->setGeometry(Panel1Designed);
    m_lTitel = new QLabel(SampleText, m_panel1);
    m_lTitel->move(9, 1);
    // A label does not paint its Window colour by itself; without this the default background set
    // in showDefaultStyle would not show.
    m_lTitel->setAutoFillBackground(true);
    m_button3 = makeButton(QStringLiteral("Schrift"), QRect(1, 169, 75, 25), m_panel1);
    connect(m_button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    m_checkBox1 = new QCheckBox(QStringLiteral("transparent"), m_panel1);
    m_checkBox1->setGeometry(1, 201, 80, 17);
    m_button4 = makeButton(QStringLiteral("Hintergrund"), QRect(1, 233, 75, 25), m_panel1);
    connect(m_button4, &QPushButton::clicked, this, [this] { Button4Click(); });
}

bool TForm6textInBild::hasNoPicture() const
{
    return NamesNoPicture(m_game.settings().CurrentPicturePath);
}

// Copies the m_memo fields into the visible box. Code that changes one of them has to call this
// afterwards, or the box shows the old style.
void TForm6textInBild::applyMemoStyle()
{
    m_memo1->setFont(captionDisplayFont(m_memoFontName, m_memoFontSize));
    setColours(m_memo1, QPalette::Text, QPalette::Base, m_memoFontColor, m_memoBackColor);
}

void TForm6textInBild::showDefaultStyle()
{
    const GameSettings& settings = m_game.settings();
    m_lTitel->setFont(captionDisplayFont(settings.CaptionFontName, settings.CaptionFontSize));
    setColours(m_lTitel, QPalette::WindowText, QPalette::Window, settings.CaptionFontColor,
               settings.CaptionBackColor);
    // The label must take its new size before fitToContents measures it.
    m_lTitel->adjustSize();
    fitToContents();
}

void TForm6textInBild::fitToContents()
{
    // The panel grows with the sample label, and the window with the panel.
    const QRect label = m_lTitel->geometry();
    // QRect::right() is the last pixel inside, hence the + 1. A label 100 wide at x = 9 ends at
    // 108, so the panel becomes 109 wide and the window 419 + 109 = 528 instead of 501.
    const int panelWidth = std::max(Panel1Designed.width(), label.right() + 1);
    const int panelHeight = std::max(Panel1Designed.height(), label.bottom() + 1);
    m_panel1->resize(panelWidth, panelHeight);
    setFixedSize(std::max(DesignedClientWidth, m_panel1->geometry().right() + 1),
                 std::max(DesignedClientHeight, m_panel1->geometry().bottom() + 1));
}

void TForm6textInBild::SyncEditorTextStyle()
{
    const GameSettings& settings = m_game.settings();
    m_memoFontSize = settings.CaptionFontSize;
    m_memoFontColor = settings.CaptionFontColor;
    m_memoBackColor = settings.CaptionBackColor;
    applyMemoStyle();
}

// The box and the sample can differ in size afterwards: with a default of 20 and the box still at
// its initial 14, the label shows 20 and the box 14.
void TForm6textInBild::takeDefaultStyleExceptSize()
{
    const GameSettings& settings = m_game.settings();
    m_memoFontName = settings.CaptionFontName;
    m_memoFontColor = settings.CaptionFontColor;
    m_memoBackColor = settings.CaptionBackColor;
    applyMemoStyle();
    showDefaultStyle();
}

void TForm6textInBild::OpenCaptionEditor()
{
    // A window already showing would get no new show event from exec(), and showEvent does the
    // placing and focusing.
    if (isVisible())
        hide();
    const GameSettings& settings = m_game.settings();
    // Set before the early return below, so CaptionFilePath() names this picture's file even when
    // the editor does not open.
    m_captionFilePath = ::CaptionFilePath(settings.CurrentPicturePath);
    // The caption is drawn from the part the game reads; editing it would write that part
    // back and drop the rest, so such a file is left as it is.
    if (!hasNoPicture() && TextFile::readsOnlyInPart(m_captionFilePath)) {
        m_game.platform().showMessage(
            QStringLiteral("Die Bildunterschrift kann hier nicht bearbeitet werden:\r\"") +
            m_captionFilePath +
            QStringLiteral("\"\rist größer als 64 KB oder keine Textdatei. Sie bleibt, wie "
                           "sie ist."));
        return;
    }

    // Stays empty without a picture or when the file cannot be read; the box then opens empty.
    QStringList lines;
    if (!hasNoPicture())
        lines = TextFile::readLines(m_captionFilePath).value_or(QStringList());

    QStringList texts;
    for (const QString& raw : lines) {
        // Each line's style becomes the default caption style, line by line.
        const CaptionLine line = ParseCaptionLine(raw, DefaultCaptionStyle(settings));
        // Transparency goes to the check box alone; the default background keeps its last real
        // colour.
        const bool transparent = line.Style.BackColor == TransparentBackColor;
        m_game.changeSettings([&line, transparent](GameSettings& changed) {
            changed.CaptionFontSize = line.Style.FontSize;
            changed.CaptionFontColor = line.Style.FontColor;
            if (!transparent)
                changed.CaptionBackColor = line.Style.BackColor;
        });
        m_checkBox1->setChecked(transparent);
        // Reads the settings, so it has to follow the change above.
        SyncEditorTextStyle();
        texts << line.Text;
    }
    m_memo1->setPlainText(texts.join(u'\n'));
    showDefaultStyle();
    exec();
}

void TForm6textInBild::FormActivate()
{
    m_memo1->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm6textInBild::Button1Click()
{
    // Without a picture this button neither writes nor closes; Button2Click still closes the
    // window.
    if (hasNoPicture())
        return;

    // Undoes the join made on opening. Text ending in a line break gives an empty last entry: "A"
    // and a break split into two.
    const QStringList typed = m_memo1->toPlainText().split(u'\n');
    const QStringList lines = WithoutEmptyEndLines(typed);
    // The box is refilled only when lines were dropped, since setPlainText resets the cursor and
    // the undo history.
    if (lines.size() != typed.size())
        m_memo1->setPlainText(lines.join(u'\n'));

    const QString header = BuildStyleHeader(m_memoFontSize, m_memoFontColor, m_memoBackColor,
                                            m_checkBox1->isChecked());
    const int error = WriteCaptionFile(m_captionFilePath, lines, header);
    if (error != 0) {
        // The editor stays open with the text, so that nothing typed is lost: the quiz
        // master can copy it, or close on purpose.
        m_game.platform().showMessage(QStringLiteral("Nicht gespeichert!\r") +
                                      SafeWriter::errorText(error));
        return;
    }

    // The scene is composed while the editor still shows; a Qt dialog hides at once when
    // asked to close, so the close comes last.
    m_game.captionChanged();
    accept();
}

// Leaves the file unwritten, but default style changes made by loading, Button3Click or
// Button4Click stay in the settings.
void TForm6textInBild::Button2Click()
{
    reject();
}

void TForm6textInBild::Button3Click()
{
    // The dialog starts from the box's style, not the default one; cancelling it changes neither.
    const std::optional<Platform::FontChoice> chosen =
        m_game.platform().chooseFont(m_memoFontName, m_memoFontSize, toQColor(m_memoFontColor));
    if (!chosen)
        return;
    // The settings file keeps no more of the name, so neither does this run.
    m_memoFontName = chosen->name.left(GameSettings::MaxCaptionFontNameLength);
    m_memoFontSize = chosen->pointSize;
    m_memoFontColor = toColorValue(chosen->colour);
    // Copied from the fields just set, so the settings and the box hold the same shortened name.
    m_game.changeSettings([this](GameSettings& settings) {
        settings.CaptionFontName = m_memoFontName;
        settings.CaptionFontSize = m_memoFontSize;
        settings.CaptionFontColor = m_memoFontColor;
    });
    applyMemoStyle();
    showDefaultStyle();
}

// The check box is not touched: while it is ticked, a save still passes the caption on as
// transparent, whatever colour is chosen here.
void TForm6textInBild::Button4Click()
{
    const std::optional<QColor> chosen = m_game.platform().chooseColor(toQColor(m_memoBackColor));
    if (!chosen)
        return;
    m_memoBackColor = toColorValue(*chosen);
    m_game.changeSettings(
        [back = m_memoBackColor](GameSettings& settings) { settings.CaptionBackColor = back; });
    applyMemoStyle();
    showDefaultStyle();
}

void TForm6textInBild::showEvent(QShowEvent* event)
{
    // May change the window's size, so it comes before the centring. On a 1920 x 1080 screen a 501
    // x 259 window goes to (709, 410).
    showDefaultStyle();
    const QSize screen = m_game.platform().screenSize();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    // The caption is the answer: with the quiz master's window on another screen, it opens
    // there, not before the room. Placed here, after the centring, which would otherwise
    // move it back.
    placeForQuizMaster(*this, m_game.platform());
    // A window that was active when it was hidden may count as active again at once, so
    // showing it is an activation of its own.
    FormActivate();
    QDialog::showEvent(event);
}

void TForm6textInBild::changeEvent(QEvent* event)
{
    // This event also arrives when the window loses activation; the second test lets only a gain
    // move the focus.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    QDialog::changeEvent(event);
}
