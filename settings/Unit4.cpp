/*
 * Builds the settings window and carries values both ways between its controls and the game. The
 * constructor creates the controls, has the game read the settings file and copies the result into
 * the controls with showSettings(); a control's change signal passes its new value to
 * Game::changeSettings(). The game may also ask the window to close: requestClose() acts at once,
 * or waits while the folder choice of Button1Click() is running. A modal showing ends in
 * FormClose(), which reports to the game, and the destructor has the file written.
 */
#include "settings/Unit4.h"

#include "game/Game.h"
#include "platform/FrameFit.h"
#include "platform/LegacyFonts.h"
#include "settings/HelpTexts.h"
#include "settings/Unit2.h"
#include "settings/Unit5.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <algorithm>
#include <limits>
#include <utility>

namespace {

const int DesignedClientWidth = 412;
const int DesignedClientHeight = 561;
// Serves twice: as the width of the bottom label and, from LoadSettingsHelp() on, as the width of
// the window in place of the designed 412.
const int Panel4Width = 409;

// The parent owns the panel and deletes it, as Qt does for the other controls made here, so the
// plain pointers need no delete.
QFrame* makePanel(const QRect& geometry, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setGeometry(geometry);
    return panel;
}

} // namespace

// The two tip labels of the main window, numbered.
const QString TForm4::TipsMessage =
    QStringLiteral("Die Tipps lauten:\r\r1. Immer wieder Leertaste (Mausklick). Ist das Bild "
                   "erraten worden: Eingabetaste (Langer Mausklick).\r2. Hinweis: Menü "
                   "einblenden und ausblenden: \"Esc\" (Taste links oben)!");

TForm4::TForm4(Game& game, QWidget* parent, std::function<void()> settingsLoaded)
    : QDialog(parent), m_game(game), m_settingsLoaded(std::move(settingsLoaded))
{
    setWindowTitle(QStringLiteral("Einstellungen "));
    // CustomizeWindowHint turns off the default title bar buttons, so only the title and the close
    // button listed here remain.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(legacyFont(QStringLiteral("MS Sans Serif"), 11));
    setFixedSize(DesignedClientWidth, DesignedClientHeight);
    // While it is shown modally only the main window waits: the instructions that its
    // "Ausführliche Anleitung" opens in the Info window can be read, scrolled and closed.
    setWindowModality(Qt::WindowModal);
    createControls();
    // Enter in a box must not press a button; VCL buttons react to Enter only with focus.
    for (QPushButton* button : {m_button1, m_button2, m_button3, m_button4})
        button->setAutoDefault(false);
    // While the window exists it decides when it closes; without it a close request
    // closes at once.
    connect(&m_game, &Game::settingsCloseRequested, this, [this] { requestClose(); });
    FormCreate();
}

// The game is held by reference and must outlive this window, because the file is written through
// it here.
TForm4::~TForm4()
{
    FormDestroy();
}

// Needs the finished controls, since showSettings() sets them; the constructor therefore calls it
// last. The callback comes after the reading, so it finds the stored settings in place.
void TForm4::FormCreate()
{
    m_game.readSettingsFile();
    // Start-up is not complete yet, so unticking the tips box here shows no message.
    showSettings();
    if (m_settingsLoaded)
        m_settingsLoaded();
}

void TForm4::FormDestroy()
{
    m_game.writeSettingsFile();
}

void TForm4::createControls()
{
    // One builder serves the four groups: field is a pointer to the int member of GameSettings
    // that the group edits. The chosen row's index is stored as it is, so the order of first and
    // second decides what 0 and 1 mean in that setting.
    auto radioGroup = [this](const QString& name, const QString& title, const QString& first,
                             const QString& second, const QRect& geometry,
                             int GameSettings::*field) {
        auto* group = new RadioGroup(title, {first, second}, this);
        group->setObjectName(name);
        group->setGeometry(geometry);
        // The options share the box below its title in equal rows.
        const int rowHeight = (geometry.height() - 18) / 2;
        // At height 65 a row is 23 high and the options, 17 high, sit at y 18 and 41; at height 57
        // a row is 19 high and they sit at 16 and 35.
        for (int i = 0; i < 2; ++i)
            group->item(i)->setGeometry(8, 15 + i * rowHeight + (rowHeight - 17) / 2,
                                        geometry.width() - 16, 17);
        // Set before the signal is connected, so that building the window does not write this
        // starting value into the game's settings. The spin boxes and the tips box below keep the
        // same order.
        group->setItemIndex(0);
        connect(group, &RadioGroup::changed, this, [this, field](int index) {
            m_game.changeSettings(
                [field, index](GameSettings& settings) { settings.*field = index; });
        });
        return group;
    };
    m_rgBildgrosse =
        radioGroup(QStringLiteral("RG_Bildgrosse"), QStringLiteral("Bildgröße"),
                   QStringLiteral("Am Bildschirm anpassen"), QStringLiteral("Originalgröße"),
                   QRect(0, 0, 169, 65), &GameSettings::PictureSize);
    m_rgModus = radioGroup(QStringLiteral("RG_Modus"), QStringLiteral("Modus"),
                           QStringLiteral("Zufällige Auswahl"), QStringLiteral("Im Kreis herum"),
                           QRect(0, 72, 169, 65), &GameSettings::RevealMode);
    m_rgPunkte = radioGroup(QStringLiteral("RG_Punkte"), QStringLiteral("Punkte"),
                            QStringLiteral("Anzeigen"), QStringLiteral("Nicht anzeigen"),
                            QRect(0, 144, 169, 65), &GameSettings::ShowPoints);

    QFrame* noisePanel = makePanel(QRect(0, 216, 169, 25), this);
    auto* label1 = new QLabel(QStringLiteral("Störgrad"), noisePanel);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->move(8, 8);
    label1->adjustSize();
    // Equal limits mean no limits to SpinEdit: any int is accepted as the noise level, negative
    // ones too, and a text that is no integer counts as 0.
    m_spinEdit1 = new SpinEdit(0, 0, noisePanel);
    m_spinEdit1->setObjectName(QStringLiteral("SpinEdit1"));
    m_spinEdit1->setGeometry(80, 0, 49, 26);
    m_spinEdit1->setValue(5);
    connect(m_spinEdit1, &SpinEdit::changed, this, [this] { SpinEdit1Change(); });

    QFrame* groupPanel = makePanel(QRect(0, 248, 169, 33), this);
    auto* groupCaption = new QLabel(QStringLiteral("Anzahl der Spielgruppen"), groupPanel);
    // The stand-in font runs a little wider than the designed one; without a tighter
    // spacing the caption would run under the spin box.
    QFont captionFont = groupCaption->font();
    captionFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
    groupCaption->setFont(captionFont);
    groupCaption->setGeometry(2, 1, 118, 31);
    groupCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_spinEdit2 = new SpinEdit(0, 10, groupPanel);
    m_spinEdit2->setObjectName(QStringLiteral("SpinEdit2"));
    m_spinEdit2->setGeometry(120, 8, 41, 26);
    m_spinEdit2->setValue(2);
    connect(m_spinEdit2, &SpinEdit::changed, this, [this] {
        // The limited value is what gets stored: typing 12 into the empty box sets the count to 1
        // and then to 10, while the box goes on showing 12 until it loses focus.
        m_game.changeSettings([count = m_spinEdit2->value()](GameSettings& settings) {
            settings.GroupCount = count;
        });
    });

    m_rgZufall = radioGroup(QStringLiteral("RG_zufall"), QStringLiteral("Reihenfolge der Bilder"),
                            QStringLiteral("zufällig"), QStringLiteral("der Reihe nach"),
                            QRect(0, 288, 169, 57), &GameSettings::PictureOrder);

    m_cbTipp = new QCheckBox(QStringLiteral("Tipp einblenden"), this);
    m_cbTipp->setObjectName(QStringLiteral("CBTipp"));
    m_cbTipp->setGeometry(0, 352, 97, 17);
    m_cbTipp->setChecked(true);
    // A setChecked() that changes the state fires toggled as well, so CBTippClick() also runs for
    // showSettings() and has to tell the two cases apart.
    connect(m_cbTipp, &QCheckBox::toggled, this, [this] { CBTippClick(); });

    m_cbBeschriftungsofort = new QCheckBox(QStringLiteral("Beschriftung sofort zeigen"), this);
    m_cbBeschriftungsofort->setObjectName(QStringLiteral("CB_Beschriftungsofort"));
    m_cbBeschriftungsofort->setGeometry(0, 376, 169, 17);
    connect(m_cbBeschriftungsofort, &QCheckBox::toggled, this, [this](bool checked) {
        m_game.changeSettings(
            [checked](GameSettings& settings) { settings.CaptionAtOnce = checked; });
    });

    m_button3 = new QPushButton(QStringLiteral("Liste der gezeigten Bilder löschen"), this);
    m_button3->setObjectName(QStringLiteral("Button3"));
    m_button3->setGeometry(0, 408, 177, 25);
    m_button3->setToolTip(QStringLiteral("Quiblet merkt sich die gezeigten Bilder, damit sie bei "
                                         "zufälliger Auswahl nicht mehr gezeigt werden"));
    connect(m_button3, &QPushButton::clicked, this, [this] { Button3Click(); });

    m_button2 = new QPushButton(QStringLiteral("verdeckende Quadrate ein-/ausblenden"), this);
    m_button2->setObjectName(QStringLiteral("Button2"));
    m_button2->setGeometry(184, 408, 217, 25);
    connect(m_button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    // Stays empty until LoadSettingsHelp() fills it.
    m_richEdit1 = new QTextEdit(this);
    m_richEdit1->setObjectName(QStringLiteral("RichEdit1"));
    m_richEdit1->setGeometry(176, 0, 233, 369);

    m_button4 = new QPushButton(QStringLiteral("Ausführliche Anleitung"), this);
    m_button4->setObjectName(QStringLiteral("Button4"));
    m_button4->setGeometry(200, 376, 177, 25);
    connect(m_button4, &QPushButton::clicked, this, [this] { Button4Click(); });

    m_panel4 = new QLabel(
        QStringLiteral("Start: Nach Auswahl des Bildordners  immer wieder Leertaste."), this);
    m_panel4->setObjectName(QStringLiteral("Panel4"));
    m_panel4->setGeometry(0, 440, Panel4Width, 27);
    m_panel4->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_panel4->setAlignment(Qt::AlignCenter);
    m_panel4->setFont(legacyFont(QStringLiteral("MS Sans Serif"), 12));
    // Without this the label would let the window's background through and the white set below
    // would not show.
    m_panel4->setAutoFillBackground(true);
    QPalette panelPalette = m_panel4->palette();
    panelPalette.setColor(QPalette::Window, Qt::white);
    panelPalette.setColor(QPalette::WindowText, Qt::red);
    m_panel4->setPalette(panelPalette);

    m_button1 = new QPushButton(QStringLiteral("OK"), this);
    m_button1->setObjectName(QStringLiteral("Button1"));
    m_button1->setGeometry(152, 472, 81, 25);
    connect(m_button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

// Held in a QPointer, which turns null when the about window is destroyed; the tips box then goes
// back to showing no message.
void TForm4::setAboutWindow(TForm5* about)
{
    m_about = about;
}

// The signals stay connected here, so a control that changes also passes its value back to the
// game. With the group box at 2, a GroupCount of 12 puts 10 into the box, and 10 is handed back as
// the setting.
void TForm4::showSettings()
{
    const GameSettings& settings = m_game.settings();
    // Signals arrive inside the setters, before they return, so the flag has to cover all of them;
    // CBTippClick() reads it.
    m_showingSettings = true;
    m_rgBildgrosse->setItemIndex(settings.PictureSize);
    m_rgModus->setItemIndex(settings.RevealMode);
    m_rgPunkte->setItemIndex(settings.ShowPoints);
    m_rgZufall->setItemIndex(settings.PictureOrder);
    // A text the user left (such as "abc") stays as long as it means the same value.
    if (m_spinEdit1->value() != settings.NoiseLevel)
        m_spinEdit1->setValue(settings.NoiseLevel);
    if (m_spinEdit2->value() != settings.GroupCount)
        m_spinEdit2->setValue(settings.GroupCount);
    m_cbTipp->setChecked(settings.ShowTips);
    m_cbBeschriftungsofort->setChecked(settings.CaptionAtOnce);
    m_showingSettings = false;
}

// The controls are refreshed first, as the settings may have changed while the window was hidden.
// FormClose() stands after exec(), so it runs whether the user or the game closed the window.
void TForm4::showModally()
{
    showSettings();
    m_closePending = false;
    exec();
    FormClose();
}

void TForm4::LoadSettingsHelp()
{
    // The panel's width is the window's outer width; the frame, once known, comes off the
    // client area.
    setFixedSize(Panel4Width, DesignedClientHeight);
    // Made only once, so that a repeated call adds no second object that also sets the window's
    // size.
    if (!m_frameFit) {
        m_frameFit = new FrameFit(*this, Panel4Width, [this](int clientWidth) {
            setFixedSize(clientWidth, DesignedClientHeight);
        });
    }
    m_richEdit1->setHtml(HelpTexts::settingsHelp());
    // textCursor() returns a copy, so the move to the start takes effect only when the cursor is
    // set back.
    QTextCursor cursor = m_richEdit1->textCursor();
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::Start);
    m_richEdit1->setTextCursor(cursor);
}

// A close request that arrives during the folder choice finds m_inHandler set and only marks
// m_closePending. The window then closes at the end, after the settings have been written; without
// such a request it stays open.
void TForm4::Button1Click()
{
    m_inHandler = true;
    m_game.chooseFolder();
    // Written now as well as at the end, so that a crash keeps them.
    m_game.writeSettingsFile();
    m_inHandler = false;
    if (m_closePending) {
        m_closePending = false;
        done(QDialog::Accepted);
    }
}

// No control mirrors NoiseEnabled, so the new state is taken from the setting itself and
// showSettings() has nothing to update for it.
void TForm4::Button2Click()
{
    m_game.changeSettings(
        [](GameSettings& settings) { settings.NoiseEnabled = !settings.NoiseEnabled; });
}

void TForm4::Button3Click()
{
    m_game.forgetShownPictures();
}

// Does nothing until setInfoWindow() has been called. The pointer is a plain one, so the Info
// window must outlive this window or be unset with a null pointer.
void TForm4::Button4Click()
{
    if (!m_info)
        return;
    m_info->showInstructions();
    // The bar holds the Info window's OK button and may still be hidden from an earlier showing.
    m_info->showButtonBar(true);
    m_info->showInFront();
}

// The setting is stored in every case; only the message depends on who changed the box. Ticking
// and unticking by the user both bring it up.
void TForm4::CBTippClick()
{
    m_game.changeSettings(
        [shown = m_cbTipp->isChecked()](GameSettings& settings) { settings.ShowTips = shown; });
    // Neither the settings file nor the start-up dialog shows the tips; start-up is complete
    // once the about window exists.
    if (m_showingSettings || !m_about)
        return;
    m_game.platform().showMessage(TipsMessage);
}

// Runs at each change of the text, so typing 25 into the empty box sets the level first to 2 and
// then to 25.
void TForm4::SpinEdit1Change()
{
    m_game.changeSettings(
        [level = m_spinEdit1->value()](GameSettings& settings) { settings.NoiseLevel = level; });
}

void TForm4::FormClose()
{
    m_game.settingsClosed();
}

void TForm4::requestClose()
{
    // No exec() is running for a hidden window, so the game has to be told from here.
    if (!isVisible()) {
        FormClose();
        return;
    }
    // FormClose() is not called on this path: done() ends exec(), and showModally() then calls it.
    // A second call here would report the same close twice.
    if (m_inHandler)
        m_closePending = true;
    else
        done(QDialog::Accepted);
}
