#include "game/Unit1.h"

#include "buzzers/BuzzLetter.h"
#include "buzzers/BuzzerAssigner.h"
#include "buzzers/BuzzerAssignmentFile.h"
#include "buzzers/BuzzerKeys.h"
#include "captions/Unit6textinBild.h"
#include "game/KeyTable.h"
#include "game/PictureArea.h"
#include "pictures/Unit3.h"
#include "platform/LegacyFonts.h"
#include "platform/QuizMasterPlacement.h"
#include "presenter/PresenterScreen.h"
#include "presenter/PresenterWindow.h"
#include "scoring/ClickPanel.h"
#include "scoring/FieldColumn.h"
#include "scoring/StandingsBoard.h"
#include "settings/Unit2.h"
#include "settings/Unit4.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>

#include <algorithm>

namespace {

const QColor Teal(0, 128, 128);

// Ten group buttons of 20 pixels.
constexpr int ButtonRowWidth = GroupFields::Count * 20;

QLabel* makeTipLabel(const QString& text, const QColor& background, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(legacyFont(QStringLiteral("MS Sans Serif"), 19));
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->adjustSize();
    label->hide();
    return label;
}

ClickPanel* makeField(const QString& text, const QColor& background, const QColor& foreground,
                      QWidget* parent)
{
    auto* field = new ClickPanel(text, parent);
    field->setFont(legacyFont(QStringLiteral("MS Sans Serif"), 21));
    field->setAutoFillBackground(true);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, foreground);
    field->setPalette(palette);
    field->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    field->resize(FieldColumn::Width, FieldColumn::Height);
    field->hide();
    return field;
}

} // namespace

QString TForm1::PresenterBesideGameQuestion(const QString& roomScreen, const QString& ownScreen)
{
    return QStringLiteral(
               "Das Spiel zeigt sich auf keinem Bildschirm im Vollbild: Das Fenster für den "
               "Spielleiter zeigt das ganze Bild mit seiner Beschriftung und darf nicht dort "
               "aufgehen, wo der Saal hinsieht.\rSpiel im Vollbild auf „%1“ (für den Saal) und "
               "Moderation auf „%2“?")
        .arg(roomScreen, ownScreen);
}

const QString TForm1::PresenterOverRoomQuestion = QStringLiteral(
    "Es gibt nur einen Bildschirm: Das Fenster für den Spielleiter verdeckt das Bild, das alle "
    "sehen, und zeigt das ganze Bild mit seiner Beschriftung.\rTrotzdem öffnen?");

TForm1::TForm1(Game& game) : m_game(game)
{
    setWindowTitle(QStringLiteral("Quiblet"));

    m_game.mainWindowCreated();

    m_client = new QWidget(this);
    m_client->setAutoFillBackground(true);
    QPalette palette = m_client->palette();
    palette.setColor(QPalette::Window, Teal);
    m_client->setPalette(palette);
    setCentralWidget(m_client);

    // The top strip and its label are never shown; their measures place other controls.
    m_panel1 = new QWidget(m_client);
    m_panel1->setGeometry(0, 0, 657, 24);
    m_panel1->hide();
    m_label1 = new QLabel(QStringLiteral("Punkte erhält Gruppe "), m_panel1);
    m_label1->setGeometry(720, 4, 104, 16);

    m_image1 = new PictureArea(m_game.scene().SceneBitmap(), m_client);
    m_image1->setGeometry(m_game.picture().Image1);
    // The right button only opens the picture's pop-up menu: counted as a click, it would
    // uncover a piece, or after the full view bring up the next picture, before the menu
    // meant for the picture on screen.
    connect(m_image1, &PictureArea::pressed, this, [this](Qt::MouseButton button) {
        if (button != Qt::RightButton)
            StartPress();
    });
    connect(m_image1, &PictureArea::released, this,
            [this](Qt::MouseButton button, QPoint globalPosition) {
                if (button == Qt::RightButton)
                    m_popupMenu2->exec(globalPosition);
                else
                    EndPress();
            });

    // Over the picture, under the tips, fields, standings and black screen.
    m_buzzLetter = new BuzzLetter(m_client);

    m_label3 = makeTipLabel(QStringLiteral("Immer wieder Leertaste (Mausklick). Ist das Bild "
                                           "erraten worden: Eingabetaste (Langer Mausklick)."),
                            Qt::red, m_client);
    m_label3->move(0, 0);
    m_label4 = makeTipLabel(
        QStringLiteral("Hinweis: Menü einblenden und ausblenden: \"Esc\" (Taste links oben)!"),
        Qt::blue, m_client);
    m_label4->move(0, 0);

    m_panel3 = makeField(QStringLiteral("Runde"), Qt::yellow, Qt::red, m_client);
    m_panel2 = makeField(QStringLiteral(" Punkte:"), Qt::red, Qt::yellow, m_client);
    m_panel3->setToolTip(
        QStringLiteral("Mit rechtem Mausklick können diese Felder gelöscht werden"));
    m_panel2->setToolTip(QStringLiteral("Klick: alles wird gelöscht"));
    connect(m_panel2, &ClickPanel::clicked, this, [this] { Panel2Click(); });

    m_popupMenu1 = new QMenu(this);
    m_popupMenu1->addAction(
        QStringLiteral("Ohne Gruppen spielen (entsprechende Felder ausblenden)"), this,
        [this] { OhneGruppenspielenentsprechendeFelderausblenden1Click(); });
    m_popupMenu1->addAction(QStringLiteral("Felder \"Punkte ...\" und \"Runde ..\" ausblenden"),
                            this, [this] { FelderPunkteundRundeausblenden1Click(); });
    m_panel3->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_panel3, &QWidget::customContextMenuRequested, this,
            [this](QPoint position) { m_popupMenu1->exec(m_panel3->mapToGlobal(position)); });

    m_popupMenu2 = new QMenu(this);
    m_popupMenu2->addAction(QStringLiteral("Bild Beschriften"), this,
                            [this] { BildBeschriften1Click(); });

    m_standings = new StandingsBoard(m_game, m_client);

    // "." blanks the room's screen, as presentation clickers' black-screen button does.
    m_black = new QWidget(m_client);
    m_black->setAutoFillBackground(true);
    QPalette black = m_black->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_black->setPalette(black);
    m_black->hide();

    createMenu();

    // Clicks on the labels and fields end there; only clicks on the picture area and on the
    // background itself start and end a press. The fields see to that themselves.
    for (QWidget* widget : {static_cast<QWidget*>(m_label3), static_cast<QWidget*>(m_label4)})
        widget->setAttribute(Qt::WA_NoMousePropagation);
    // Key preview: the window sees every key released while any of its controls has focus.
    // The same filter sees the background's mouse and paint events.
    qApp->installEventFilter(this);

    // The round field, the points field and ten score fields under them, and the button
    // row, always fit in the picture area.
    m_client->setMinimumSize(FieldColumn::Width + ButtonRowWidth,
                             FieldColumn::Slot(1 + GroupFields::Count).bottom() + 1);
    move(436, 126);
    resize(657, 321 + menuBar()->sizeHint().height());

    connect(&m_game, &Game::changed, this, [this] { showState(); });
}

TForm1::~TForm1()
{
    qApp->removeEventFilter(this);
    m_game.platform().setQuizMasterWindow(nullptr);
}

void TForm1::setOtherWindows(TForm2* info, TForm3* cutOut, TForm4* settings)
{
    m_info = info;
    m_cutOut = cutOut;
    m_settings = settings;
}

QMenuBar* TForm1::MainMenu1() const
{
    return menuBar();
}

namespace {

void bind(QAction* action, KeyTable::Operation operation)
{
    KeyTable::Bind(*action, operation, KeyTable::Window::Main);
}

} // namespace

void TForm1::createMenu()
{
    QMenuBar* bar = menuBar();
    QMenu* file = bar->addMenu(QStringLiteral("Datei"));
    file->addAction(QStringLiteral("Bild auswählen"), this, [this] { Bildauswhlen1Click(); });
    file->addAction(QStringLiteral("Ordner, ind dem sich die Bilder befinden, auswählen"), this,
                    [this] { OrdnerinddemsichdieBilderbefindenauswhlen1Click(); });
    file->addSeparator();
    file->addAction(QStringLiteral("Auschnitt als Bild speichern"), this,
                    [this] { BspeichernClick(); });
    file->addAction(QStringLiteral("Punkte exportieren…"), this,
                    [this] { Punkteexportieren1Click(); });
    file->addAction(QStringLiteral("Punkte eines früheren Spiels exportieren…"), this,
                    [this] { PunkteeinesfrherenSpielsexportieren1Click(); });
    file->addSeparator();
    file->addAction(QStringLiteral("Beenden"), this, [this] { BCloseClick(); });

    QMenu* actions = bar->addMenu(QStringLiteral("Aktionen"));
    m_uncover =
        actions->addAction(QStringLiteral("Teil aufdecken"), this, [this] { BWeiterClick(); });
    // Presentation clickers send Page Down or an arrow key for "next"; they act as Space.
    bind(m_uncover, KeyTable::Operation::Uncover);
    m_fullView = actions->addAction(QStringLiteral("Vollbild"), this, [this] { BVollbildClick(); });
    bind(m_fullView, KeyTable::Operation::FullView);
    actions->addSeparator();
    actions->addAction(QStringLiteral("Nächstes Bild wählen"), this,
                       [this] { NchstesBildwhlen1Click(); });
    actions->addSeparator();
    actions->addAction(QStringLiteral("Neues Spiel"), this, [this] { NeuesSpiel1Click(); });
    actions->addSeparator();
    QAction* moderation =
        actions->addAction(QStringLiteral("Moderation"), this, [this] { Moderation1Click(); });
    bind(moderation, KeyTable::Operation::Presenter);
    moderation->setShortcutContext(Qt::WindowShortcut);
    addAction(moderation);
    QAction* standings =
        actions->addAction(QStringLiteral("Spielstand"), this, [this] { Spielstand1Click(); });
    bind(standings, KeyTable::Operation::Standings);
    standings->setShortcutContext(Qt::WindowShortcut);
    addAction(standings);
    m_fullScreen = actions->addAction(QStringLiteral("Ganzer Bildschirm"), this,
                                      [this] { ToggleFullScreen(); });
    bind(m_fullScreen, KeyTable::Operation::FullScreen);
    QAction* undo =
        actions->addAction(QStringLiteral("Vergabe zurücknehmen"), this, [this] { Undo1Click(); });
    bind(undo, KeyTable::Operation::Undo);
    actions->addSeparator();
    actions->addAction(QStringLiteral("Buzzer zuordnen"), this, [this] { Buzzerzuordnen1Click(); });

    QAction* settings = bar->addAction(QStringLiteral("Einstellungen"));
    connect(settings, &QAction::triggered, this, [this] { BEinstellungenClick(); });

    QMenu* help = bar->addMenu(QStringLiteral("Hilfe"));
    help->addAction(QStringLiteral("Info"), this, [this] { Button1Click(); });
    help->addAction(QStringLiteral("Anleitung"), this, [this] { Anleitung1Click(); });

    // Shortcuts must keep working while every top-level entry is hidden, so the window
    // itself carries the actions too.
    for (QAction* action : {m_uncover, m_fullView, m_fullScreen, undo}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
}

void TForm1::ToggleFullScreen()
{
    // Leaving full screen restores the state before it, maximised or not. The window
    // manager grants the new size later; the picture is fitted to it then.
    setWindowState(windowState() ^ Qt::WindowFullScreen);
    showState();
}

void TForm1::BlackScreen1Click()
{
    m_game.blackScreen();
}

void TForm1::BWeiterClick()
{
    m_game.uncoverStep();
}

void TForm1::BVollbildClick()
{
    m_game.fullView();
}

void TForm1::BCloseClick()
{
    close();
}

void TForm1::Button1Click()
{
    if (!m_info)
        return;
    m_info->impressung();
    m_info->showButtonBar(true);
    m_info->showInFront();
}

void TForm1::BspeichernClick()
{
    if (!m_cutOut)
        return;
    m_cutOut->PlaceInScreenCorner();
    m_cutOut->show();
    m_cutOut->raise();
    m_cutOut->activateWindow();
}

void TForm1::BEinstellungenClick()
{
    if (!m_settings)
        return;
    m_settings->hide();
    placeForQuizMaster(*m_settings, m_game.platform());
    m_settings->showModally();
}

void TForm1::BildBeschriften1Click()
{
    if (m_captionEditor)
        m_captionEditor->OpenCaptionEditor();
}

void TForm1::Anleitung1Click()
{
    if (m_settings)
        m_settings->Button4Click();
}

void TForm1::NchstesBildwhlen1Click()
{
    m_game.nextPicture();
}

void TForm1::OrdnerinddemsichdieBilderbefindenauswhlen1Click()
{
    m_game.chooseFolder(Game::AwardedPictures::Forgotten);
}

void TForm1::Bildauswhlen1Click()
{
    m_game.pictureDialog();
}

void TForm1::NeuesSpiel1Click()
{
    Panel2Click();
}

void TForm1::BGruppeClick(QObject* sender)
{
    if (const int group = m_groupFields.groupOfButton(sender))
        m_game.award(group);
}

void TForm1::BKorrekturClick(QObject* sender)
{
    if (const int group = m_groupFields.groupOfField(sender))
        m_game.correctScore(group);
}

void TForm1::Panel2Click()
{
    m_game.newGame();
}

void TForm1::OhneGruppenspielenentsprechendeFelderausblenden1Click()
{
    m_game.playWithoutGroups();
}

void TForm1::FelderPunkteundRundeausblenden1Click()
{
    m_game.hidePointsAndRound();
}

void TForm1::Undo1Click()
{
    m_game.undoAward();
}

void TForm1::Buzzerzuordnen1Click()
{
    if (!m_controllers)
        return;
    const QString& settingsFile = m_game.settingsFilePath();
    BuzzerAssigner assigner(
        m_game.platform(), *m_controllers,
        settingsFile.isEmpty() ? QString() : BuzzerAssignmentFile::pathBeside(settingsFile));
    assigner.run(m_game.settings().GroupCount);
}

void TForm1::FullScreenOn(const QRect& screen)
{
    // Full screen then fills the screen the window is on.
    releaseOntoScreenAt(*this, screen.center());
    const QSize size = this->size().boundedTo(screen.size() / 2);
    setGeometry(QRect(screen.center() - QPoint(size.width() / 2, size.height() / 2), size));
    setWindowState(windowState() | Qt::WindowFullScreen);
    showState();
}

void TForm1::Moderation1Click()
{
    if (!m_presenter) {
        m_presenter = std::make_unique<PresenterWindow>(m_game);
        // From the quiz master's window F3 and its button show the standings and hide them.
        connect(m_presenter.get(), &PresenterWindow::standingsRequested, this, [this] {
            if (m_standings->isVisible())
                m_standings->hide();
            else
                Spielstand1Click();
        });
        connect(m_presenter.get(), &PresenterWindow::fullScreenRequested, this, [this] {
            ToggleFullScreen();
            // A window manager may give the focus to a window that goes to or from full
            // screen; asked for right after, the quiz master's window keeps it.
            m_presenter->activateWindow();
        });
        m_game.platform().setQuizMasterWindow(m_presenter.get());
    }
    if (m_presenter->isVisible()) {
        m_presenter->hide();
        return;
    }
    // The quiz master's window shows the answer: it opens unasked only beside a game that
    // fills its screen, where the room looks.
    const std::vector<Platform::Screen> screens = m_game.platform().screens();
    std::vector<QRect> geometries, areas;
    std::vector<bool> builtIn;
    for (const Platform::Screen& screen : screens) {
        geometries.push_back(screen.geometry);
        areas.push_back(screen.available);
        builtIn.push_back(PresenterScreen::IsBuiltIn(screen.name));
    }
    const PresenterScreen::Opening opening =
        PresenterScreen::ChooseOpening(geometries, areas, frameGeometry(), isFullScreen(), builtIn);
    const auto nameOf = [&screens](std::size_t index) {
        const QString& name = index < screens.size() ? screens[index].name : QString();
        return name.isEmpty() ? QStringLiteral("Bildschirm %1").arg(index + 1) : name;
    };
    switch (opening.kind) {
    case PresenterScreen::Opening::Kind::BesideTheGame:
        m_presenter->toggle(frameGeometry());
        return;
    case PresenterScreen::Opening::Kind::AskToMoveTheGame:
        if (!m_game.platform().askYesNo(PresenterBesideGameQuestion(
                nameOf(opening.gameIndex), nameOf(opening.presenterIndex))))
            return;
        FullScreenOn(opening.gameScreen);
        m_presenter->openOn(opening.presenterArea);
        return;
    case PresenterScreen::Opening::Kind::AskToCoverTheGame:
        if (m_game.platform().askYesNo(PresenterOverRoomQuestion))
            m_presenter->toggle(frameGeometry());
        return;
    }
}

void TForm1::Punkteexportieren1Click()
{
    m_game.exportScores();
}

void TForm1::PunkteeinesfrherenSpielsexportieren1Click()
{
    m_game.exportKeptScores();
}

void TForm1::Spielstand1Click()
{
    m_standings->showStandings();
}

bool TForm1::FormKeyUp(const QKeyEvent& event)
{
    const std::optional<KeyTable::Hit> hit =
        KeyTable::Find(event.key(), KeyTable::Window::Main, KeyTable::Release);
    if (!hit)
        return false;
    switch (hit->operation) {
    case KeyTable::Operation::FullView:
        BVollbildClick();
        return true;
    case KeyTable::Operation::Award:
        // The group buttons come with the first paint; a letter before it does nothing.
        if (!m_groupFields.created())
            return true;
        break;
    case KeyTable::Operation::Leave:
        // In full screen Esc leaves it, as in presentation programs, and the menu bar is
        // back as ever.
        if (isFullScreen())
            ToggleFullScreen();
        m_game.showMenuBar();
        return true;
    case KeyTable::Operation::BlackScreen:
        BlackScreen1Click();
        return true;
    default:
        break;
    }
    return BuzzerKeys::Run(m_game, *hit, event);
}

bool TForm1::FormKeyDown(const QKeyEvent& event)
{
    const std::optional<KeyTable::Hit> hit =
        KeyTable::Find(event.key(), KeyTable::Window::Main, KeyTable::Press);
    return hit && BuzzerKeys::Run(m_game, *hit, event);
}

void TForm1::StartPress()
{
    m_game.startPress();
}

void TForm1::EndPress()
{
    m_game.endPress();
}

void TForm1::showState()
{
    const TipState& tips = m_game.tips();
    m_label3->setVisible(tips.StartTipVisible);
    m_label4->setVisible(tips.MenuHintVisible);
    for (QAction* entry : menuBar()->actions())
        entry->setVisible(tips.MenuBarVisible);
    // In full screen the room sees the picture alone: no menu bar, not even its empty strip.
    menuBar()->setVisible(!(windowState() & Qt::WindowFullScreen));

    const Scoreboard& scoreboard = m_game.scoreboard();
    m_panel2->setText(scoreboard.PointsText);
    m_panel2->setVisible(scoreboard.PointsVisible);
    m_panel3->setText(scoreboard.RoundText);
    m_panel3->setVisible(scoreboard.RoundVisible);
    m_groupFields.show(scoreboard);
    if (m_black->isHidden() == m_game.state().blackScreen) {
        m_black->setVisible(m_game.state().blackScreen);
        m_black->setGeometry(m_client->rect());
        m_black->raise();
        // The standings stay readable over the black screen.
        if (m_standings->isVisible())
            m_standings->raise();
    }
    if (m_standings->isVisible())
        m_standings->refresh();

    if (m_image1->geometry() != m_game.picture().Image1)
        m_image1->setGeometry(m_game.picture().Image1);
    m_buzzLetter->fitTo(m_image1->geometry(), m_game.settings().GroupCount);
    m_buzzLetter->showGroup(m_game.buzzRound().shownLetter());
    if (m_shownGeneration != m_game.scene().Generation()) {
        m_shownGeneration = m_game.scene().Generation();
        m_image1->update();
    }
}

void TForm1::FormPaint()
{
    QPalette palette = m_client->palette();
    if (palette.color(QPalette::Window) == Qt::black)
        return;
    m_label4->move(0, 0);
    m_panel3->move(FieldColumn::Slot(0).topLeft());
    m_panel2->move(FieldColumn::Slot(1).topLeft());
    m_groupFields.create(
        m_client, m_buttonsLeft, m_panel2, [this](QObject* sender) { BGruppeClick(sender); },
        [this](QObject* sender) { BKorrekturClick(sender); });
    m_game.refreshGroupFields();
    palette.setColor(QPalette::Window, Qt::black);
    m_client->setPalette(palette);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool key =
        type == QEvent::KeyPress || type == QEvent::KeyRelease || type == QEvent::ShortcutOverride;
    // While the standings show, every key of this window is theirs.
    if (key && m_standings->isVisible()) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this)
            return m_standings->takeKey(static_cast<QKeyEvent*>(event));
    }
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        // A shortcut takes its key press before any widget sees it, but not before the
        // shortcut override that asks about it; either one means the press reached us.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this) {
            auto* key = static_cast<QKeyEvent*>(event);
            // A shortcut's press brings the picture back from the black screen and does
            // nothing else; the release of its key (Enter's full view) must not act either.
            if (!(m_game.state().blackScreen &&
                  KeyTable::Find(key->key(), KeyTable::Window::Main, KeyTable::Shortcut)))
                m_keys.pressed(*key);
            // The press itself buzzes, and only once, where it is first delivered.
            if (type == QEvent::KeyPress && FormKeyDown(*key))
                return true;
        }
        break;
    }
    case QEvent::KeyRelease: {
        // The window system's stage (a QWindow, not a widget) comes first; the widget
        // that gets the release decides.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            break;
        auto* key = static_cast<QKeyEvent*>(event);
        const bool pressedHere = m_keys.released(*key);
        if (widget->window() == this && pressedHere)
            return FormKeyUp(*key);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (watched == m_client) {
            if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
                StartPress();
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == m_client) {
            if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
                EndPress();
            return true;
        }
        break;
    case QEvent::Paint:
        if (watched == m_client)
            FormPaint();
        break;
    case QEvent::Resize:
        if (watched == m_client)
            clientResized();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Full screen granted or left by the window manager: the menu bar follows.
    if (event->type() == QEvent::WindowStateChange) {
        showState();
        m_game.noteWindowPlace(isFullScreen());
    }
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    updateMetrics();
    followScreen(Game::Refit::OnOtherScreen);
}

void TForm1::clientResized()
{
    m_black->setGeometry(m_client->rect());
    // The button row keeps to the right of the fields' column and inside the window.
    const int designedLeft = m_label1->x() + m_label1->width() + 2;
    m_buttonsLeft =
        std::max(FieldColumn::Width, std::min(designedLeft, m_client->width() - ButtonRowWidth));
    m_groupFields.placeButtons(m_buttonsLeft);
    // The picture area grows and shrinks with the window and with the menu bar above it;
    // the picture is fitted to what shows of it.
    updateMetrics();
    followScreen(Game::Refit::OnOtherScreen);
}

void TForm1::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    updateMetrics();
    followScreen(Game::Refit::OnOtherScreen);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_screenWatched && windowHandle()) {
        m_screenWatched = true;
        connect(windowHandle(), &QWindow::screenChanged, this,
                [this] { followScreen(Game::Refit::OnOtherScreen); });
    }
}

void TForm1::followScreen(Game::Refit when)
{
    m_game.noteWindowPlace(isFullScreen());
    if (m_game.followScreen(when) && m_cutOut)
        m_cutOut->PlaceInScreenCorner();
}

void TForm1::updateMetrics()
{
    m_game.setWindowMetrics({frameGeometry().width(), m_client->width(), m_client->height()});
}

bool TForm1::showsBlackScreen() const
{
    return m_black->isVisible();
}
