/*
 * Gives the quiz master a second window that shows the state of the game and offers its operations
 * as buttons and keys. Control runs in a circle: a click or key calls the game, the game emits
 * changed(), and showState() fills the widgets from the game again. The widgets are built once in
 * the constructor and keep no state that the game depends on. Showing and hiding the window also
 * switches the game's work on the next picture on and off, and showNextPicture() displays its
 * result.
 */
#include "presenter/PresenterWindow.h"

#include "buzzers/BuzzOrder.h"
#include "buzzers/BuzzerKeys.h"
#include "captions/CaptionFile.h"
#include "game/Game.h"
#include "game/KeyTable.h"
#include "pictures/PictureFolder.h"
#include "platform/QuizMasterPlacement.h"
#include "platform/TextFile.h"
#include "presenter/CoverMap.h"
#include "presenter/PresenterPicture.h"
#include "presenter/PresenterScreen.h"
#include "scoring/ClickPanel.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

const QString PresenterWindow::Title = QStringLiteral("Quiblet – Moderation");
const QString PresenterWindow::AwardMark = QStringLiteral("  ◀ hat dieses Bild erraten");
const QString PresenterWindow::BlackScreenNotice =
    QStringLiteral("Beamer schwarz – der Saal sieht nichts");

namespace {

// Stands in the labels wherever there is no picture, folder, next picture or group to name.
const QString None = QStringLiteral("–");

// The caption's lines as the room will read them, or nothing without a caption file. The
// window is told once for each operation of the game, so the file is read each time.
QString captionText(const GameSettings& settings, const QString& picturePath)
{
    if (picturePath.isEmpty())
        return {};
    const std::optional<QStringList> lines = TextFile::readLines(CaptionFilePath(picturePath));
    if (!lines)
        return {};
    QStringList texts;
    const CaptionStyle defaults = DefaultCaptionStyle(settings);
    for (const QString& line : *lines)
        texts << VisibleCaptionText(ParseCaptionLine(line, defaults).Text);
    return WithoutEmptyEndLines(texts).join(u'\n');
}

// Names and captions come from files and folders: always shown as plain text, so that a
// name such as "<img src=…>" shows as it is and loads nothing.
QLabel* makeLabel(QWidget* parent, bool wraps = false)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wraps);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

// The most of a caption the window shows; the room reads a few lines, and a huge caption
// file must not make the window busy laying it out.
constexpr int CaptionLines = 12;
constexpr int CaptionCharacters = 1200;

// Cuts by lines first and by characters second, so that twelve very long lines are limited as
// well. Fifteen short lines give the first twelve and a line with "…"; a single line of 2000
// characters gives its first 1200 and "…".
QString shortened(const QString& caption)
{
    QStringList lines = caption.split(u'\n');
    const bool cut = lines.size() > CaptionLines;
    if (cut)
        lines = lines.mid(0, CaptionLines);
    QString text = lines.join(u'\n');
    if (text.size() > CaptionCharacters)
        return text.left(CaptionCharacters) + QStringLiteral("…");
    return cut ? text + QStringLiteral("\n…") : text;
}

// A light's colour: green armed, yellow buzzed, red locked out, grey off.
QString LightStyle(BuzzRound::Light light)
{
    // Off and Hidden both keep this grey; for Hidden it does not matter, as showState() hides the
    // label.
    const char* colour = "#bdbdbd";
    if (light == BuzzRound::Light::Armed)
        colour = "#66bb6a";
    else if (light == BuzzRound::Light::Buzzed)
        colour = "#ffee58";
    else if (light == BuzzRound::Light::LockedOut)
        colour = "#ef5350";
    return QStringLiteral("background: %1; color: black; padding: 0 4px;")
        .arg(QLatin1String(colour));
}

} // namespace

// Creates every widget, lays them out and connects them; the texts that depend on the game stay
// empty until showState() runs. The window and its picture widget refer to the game's own data, so
// the game must outlive the window.
PresenterWindow::PresenterWindow(Game& game) : m_game(game)
{
    setWindowTitle(Title);
    // Its own window even when created by the main window, never a child of it.
    setWindowFlag(Qt::Window);
    // Closing the main window ends the program even while this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The buttons take no focus, so the window itself accepts it and its key handlers receive the
    // keys.
    setFocusPolicy(Qt::StrongFocus);
    resize(960, 640);

    // The widget keeps a reference to this bitmap, not a copy. The game must load later pictures
    // into the same QImage object, or the widget would go on reading the old place.
    m_picture = new PresenterPicture(m_game.picture().PictureBitmap, this);
    // A band over the top of the picture, outside every layout, so that it never moves or
    // widens anything.
    m_blackNotice = new QLabel(BlackScreenNotice, m_picture);
    m_blackNotice->setAlignment(Qt::AlignCenter);
    m_blackNotice->setStyleSheet(
        QStringLiteral("background: black; color: white; border: 3px solid #ef5350;"));
    QFont noticeFont = m_blackNotice->font();
    noticeFont.setPointSizeF(noticeFont.pointSizeF() * 1.5);
    noticeFont.setBold(true);
    m_blackNotice->setFont(noticeFont);
    m_blackNotice->setToolTip(QStringLiteral(
        "Punkt: das Bild wieder zeigen. Jede Taste, die das Bild ändern würde, zeigt es "
        "zuerst nur wieder."));
    m_blackNotice->hide();
    m_coverMap = new CoverMap(this);
    m_file = makeLabel(this);
    m_folder = makeLabel(this);
    m_caption = makeLabel(this, true);
    m_next = makeLabel(this);
    // Whatever they hold, names and captions never make the window larger, nor its smallest
    // size: the names are cut to the width with "…", the caption to the room left for it.
    for (QLabel* label : {m_file, m_folder, m_next})
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The ignored size policy takes away the label's say in its own height, so this minimum is
    // what keeps four lines of the caption in sight in a low window.
    m_caption->setMinimumHeight(m_caption->fontMetrics().lineSpacing() * 4);
    m_points = makeLabel(this);
    m_round = makeLabel(this);
    // Its place is kept whether a picture shows in it or not, so the window never grows.
    m_nextView = new QLabel(this);
    m_nextView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_nextView->setFixedSize(NextPicturePreparer::ViewSize);
    QFont large = m_points->font();
    large.setPointSizeF(large.pointSizeF() * 1.5);
    large.setBold(true);
    m_points->setFont(large);
    m_round->setFont(large);
    m_file->setFont(large);

    auto* groups = new QGridLayout;
    // Groups count from 1, so the entries at index 0 of the three arrays stay unused here and
    // group i goes into grid row i - 1.
    for (int i = 1; i <= Groups::Count; ++i) {
        m_groupButtons[i] =
            makeButton(QString(Groups::Letter(i)),
                       QStringLiteral("Klick bewirkt: Die Gruppe erhält die angegebene Punktzahl"));
        m_groupButtons[i]->setFixedWidth(32);
        // The group number is captured by value: each button keeps its own after the loop has
        // moved on.
        connect(m_groupButtons[i], &QPushButton::clicked, this, [this, i] { GroupButtonClick(i); });
        auto* score = new ClickPanel(QString(), this);
        score->setTextFormat(Qt::PlainText);
        score->setToolTip(QStringLiteral("Klick: Punktestand korrigieren"));
        connect(score, &ClickPanel::clicked, this, [this, i] { ScoreClick(i); });
        m_scores[i] = score;
        m_lights[i] = makeLabel(this);
        groups->addWidget(m_lights[i], i - 1, 0);
        groups->addWidget(m_groupButtons[i], i - 1, 1);
        groups->addWidget(m_scores[i], i - 1, 2);
    }
    groups->setColumnStretch(2, 1);

    // Ten buzzes wrap to a few lines of a height kept fixed, so the window never grows.
    m_buzzOrder = makeLabel(this, true);
    m_buzzOrder->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_buzzOrder->setFixedHeight(m_buzzOrder->fontMetrics().lineSpacing() * 4);
    m_buzzOrder->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_right = makeButton(QStringLiteral("Richtig"),
                         QStringLiteral("Vollbild, und die Gruppe am Zug erhält die Punkte"));
    m_wrong = makeButton(QStringLiteral("Falsch"),
                         QStringLiteral("Rücktaste: Die Gruppe am Zug ist für dieses Bild "
                                        "gesperrt, die nächste kommt dran"));
    connect(m_right, &QPushButton::clicked, this, [this] { RightButtonClick(); });
    connect(m_wrong, &QPushButton::clicked, this, [this] { WrongButtonClick(); });
    // Under the picture, where the picture gives way to it: the side column is full.
    auto* judgement = new QHBoxLayout;
    judgement->addWidget(m_buzzOrder, 1);
    judgement->addWidget(m_right, 0, Qt::AlignTop);
    judgement->addWidget(m_wrong, 0, Qt::AlignTop);

    m_uncover = makeButton(QStringLiteral("Teil aufdecken"), QStringLiteral("Leertaste"));
    m_fullView = makeButton(QStringLiteral("Vollbild"), QStringLiteral("Eingabetaste"));
    m_nextPicture = makeButton(QStringLiteral("Nächstes Bild wählen"), QString());
    m_undo = makeButton(QStringLiteral("Vergabe zurücknehmen"),
                        QStringLiteral("Strg+Z: Die letzte Punktvergabe für dieses Bild wird "
                                       "zurückgenommen"));
    connect(m_uncover, &QPushButton::clicked, this, [this] { UncoverButtonClick(); });
    connect(m_fullView, &QPushButton::clicked, this, [this] { FullViewButtonClick(); });
    connect(m_nextPicture, &QPushButton::clicked, this, [this] { NextPictureButtonClick(); });
    connect(m_undo, &QPushButton::clicked, this, [this] { UndoButtonClick(); });
    m_standings = makeButton(QStringLiteral("Spielstand"), QStringLiteral("F3"));
    m_newGame = makeButton(QStringLiteral("Neues Spiel"), QString());
    m_fullScreen = makeButton(QStringLiteral("Ganzer Bildschirm"), QStringLiteral("F11 oder F5"));
    // The standings and the full screen are not operations of the game here: button and key only
    // emit a signal, and whoever is connected to it does the work.
    connect(m_standings, &QPushButton::clicked, this, &PresenterWindow::standingsRequested);
    connect(m_newGame, &QPushButton::clicked, this, [this] { NewGameButtonClick(); });
    connect(m_fullScreen, &QPushButton::clicked, this, &PresenterWindow::fullScreenRequested);

    auto* side = new QVBoxLayout;
    side->addWidget(m_file);
    side->addWidget(m_folder);
    // The only stretch in this column: the caption takes the height that the other entries leave
    // over.
    side->addWidget(m_caption, 1);
    side->addWidget(m_coverMap, 0, Qt::AlignLeft);
    side->addWidget(m_points);
    side->addWidget(m_round);
    side->addLayout(groups);
    side->addWidget(m_undo);
    side->addWidget(m_next);
    side->addWidget(m_nextView);

    auto* actions = new QHBoxLayout;
    for (QPushButton* button :
         {m_uncover, m_fullView, m_nextPicture, m_standings, m_newGame, m_fullScreen})
        actions->addWidget(button);

    auto* left = new QVBoxLayout;
    left->addWidget(m_picture, 1);
    // Above the buttons, which keep their places at the window's bottom edge.
    left->addLayout(judgement);
    left->addLayout(actions);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addLayout(side, 1);

    // The keys of the key table: Space and Enter on the press, the letters on the release.
    using KeyTable::Operation;
    // Binds one operation of the key table to a handler of this window. The shortcut context
    // limits it to the time when this window is the active one, and addAction() is needed because
    // an action's shortcut works only once the action belongs to a widget.
    const auto addShortcut = [this](Operation operation, auto handler) {
        auto* action = new QAction(this);
        KeyTable::Bind(*action, operation, KeyTable::Window::Presenter);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, handler);
        addAction(action);
    };
    addShortcut(Operation::Uncover, [this] { UncoverButtonClick(); });
    addShortcut(Operation::FullView, [this] { FullViewButtonClick(); });
    addShortcut(Operation::Undo, [this] { UndoButtonClick(); });
    // The key that stands for this window in the key table closes it from within; toggle() is the
    // way in from outside.
    addShortcut(Operation::Presenter, [this] { hide(); });
    addShortcut(Operation::Standings, [this] { emit standingsRequested(); });
    addShortcut(Operation::FullScreen, [this] { emit fullScreenRequested(); });
    addShortcut(Operation::BlackScreen, [this] { BlackScreenKey(); });

    // The click handlers never touch the widgets themselves. They change the game and rely on this
    // signal to bring the new state into the window.
    connect(&m_game, &Game::changed, this, [this] { showState(); });
}

QPushButton* PresenterWindow::makeButton(const QString& text, const QString& tip)
{
    auto* button = new QPushButton(text, this);
    // Keys belong to the window: Space must not click the button that was used last.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(tip);
    return button;
}

// Hides the window if it shows. Otherwise it opens on a screen of its own when one is free and the
// window was not placed before or lies on the main window's screen; in the other cases it
// reappears where it was left, which is also what happens with a single screen.
void PresenterWindow::toggle(const QRect& mainWindowFrame)
{
    if (isVisible()) {
        hide();
        return;
    }
    std::vector<QRect> screens;
    for (const Platform::Screen& screen : m_game.platform().screens())
        screens.push_back(screen.available);
    const std::optional<QRect> area = PresenterScreen::ChooseArea(screens, mainWindowFrame);
    // Two empty results compare equal too, so a window that lies on no screen, with the main
    // window on none either, counts as being on the main screen and is placed anew.
    const bool onMainScreen = PresenterScreen::ScreenOf(screens, frameGeometry()) ==
                              PresenterScreen::ScreenOf(screens, mainWindowFrame);
    if (area && (!m_placed || onMainScreen)) {
        openOn(*area);
        return;
    }
    show();
    raise();
    activateWindow();
}

// Remembers that the window has been placed, so that toggle() later respects where the quiz master
// moved it. The geometry is set before the window is maximised, because a window is maximised on
// the screen it lies on.
void PresenterWindow::openOn(const QRect& area)
{
    m_placed = true;
    releaseOntoScreenAt(*this, area.center());
    setGeometry(area);
    showMaximized();
    raise();
    activateWindow();
}

void PresenterWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // With a picture open, forgetting the path makes showNextPicture() look up the one that
    // follows again instead of keeping its old answer; the folder may have changed while the
    // window was hidden.
    m_nextFor.clear();
    // The game works the next picture out ahead while this window shows it; that tells the
    // window to show its state.
    m_game.showNextPictureAhead(true);
}

// Runs whichever way the window goes, by toggle(), by its own key or by being closed, so the game
// does not work ahead for a window that is not seen.
void PresenterWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    m_game.showNextPictureAhead(false);
}

// Fills all widgets from the game's present state. It does nothing while the window is hidden, so
// changes made in that time cost no reading of caption files; showEvent() brings the window up to
// date when it opens.
void PresenterWindow::showState()
{
    if (!isVisible())
        return;
    const QString& path = m_game.settings().CurrentPicturePath;
    const QString folder = PictureFolder::FolderPart(path);
    // Relies on the folder part being the beginning of the path: the name is whatever follows it.
    QString name = path.mid(folder.size());
    // The placeholder means that no picture is open. An empty name then gives the dash in the
    // label and keeps the caption file from being looked for.
    if (name == PictureFolder::NoPicturePlaceholder)
        name.clear();
    m_picture->refresh();
    // Placed only while it shows: the black screen is rare, key presses are not.
    m_blackNotice->setVisible(m_game.state().blackScreen);
    if (m_game.state().blackScreen)
        placeBlackNotice();
    setElidedText(m_file, QStringLiteral("Bild: ") + (name.isEmpty() ? None : name));
    setElidedText(m_folder, QStringLiteral("Ordner: ") +
                                (folder.isEmpty() ? None : QDir::toNativeSeparators(folder)));
    const QString caption = name.isEmpty() ? QString() : captionText(m_game.settings(), path);
    m_caption->setText(QStringLiteral("Beschriftung: ") +
                       (caption.isEmpty() ? QStringLiteral("keine") : u'\n' + shortened(caption)));
    m_coverMap->setCovered(m_game.revealState().Covered);

    const Scoreboard& board = m_game.scoreboard();
    m_points->setText(QStringLiteral("Punkte: ") + QString::number(board.OfferedPoints()));
    m_round->setText(QStringLiteral("Runde: ") + QString::number(board.Round));
    for (int i = 1; i <= Groups::Count; ++i) {
        // A group beyond the chosen number still shows its score as long as that is not 0. With
        // three groups set and 5 points held by group 4, the score of group 4 stays in the list;
        // at 0 it goes, unless its button is visible.
        const bool playing = i <= m_game.settings().GroupCount || board.Scores[i] != 0;
        m_groupButtons[i]->setVisible(board.ButtonVisible[i]);
        m_scores[i]->setVisible(playing || board.ButtonVisible[i]);
        // At most one group can match, so at most one score is bold and carries the award mark;
        // the others are set back to normal weight in the same pass.
        const bool marked = board.PictureAwardGroup == i;
        m_scores[i]->setText(QString(Groups::Letter(i)) + QStringLiteral(": ") +
                             QString::number(board.Scores[i]) + (marked ? AwardMark : QString()));
        QFont font = m_scores[i]->font();
        font.setBold(marked);
        m_scores[i]->setFont(font);
    }
    // This covers the button only. The shortcut stays active, so undoAward() can also be called
    // when there is no award to take back.
    m_undo->setEnabled(board.LastAward.has_value());
    const BuzzRound& buzzers = m_game.buzzRound();
    for (int i = 1; i <= Groups::Count; ++i) {
        const BuzzRound::Light light = buzzers.light(i);
        m_lights[i]->setVisible(light != BuzzRound::Light::Hidden);
        m_lights[i]->setText(LightText(static_cast<int>(light)));
        m_lights[i]->setStyleSheet(LightStyle(light));
    }
    const std::optional<BuzzState::Buzz> turn = buzzers.turn();
    const QStringList order = BuzzOrder::Entries(m_game.buzzes());
    // Without a group at its turn the first line is "Buzzer: –". The order of the buzzes follows
    // on a new line whenever there is one, even if no group has its turn.
    m_buzzOrder->setText(QStringLiteral("Buzzer: ") +
                         (turn ? QString(Groups::Letter(turn->group)) +
                                     QStringLiteral(" ist dran (") + QString::number(turn->points) +
                                     QStringLiteral(" Punkte)")
                               : None) +
                         (order.isEmpty() ? QString() : u'\n' + order.join(QStringLiteral("   "))));
    // Both judgements concern the group at its turn, so the two buttons are available only while
    // there is one.
    m_right->setEnabled(turn.has_value());
    m_wrong->setEnabled(turn.has_value());
    showNextPicture();
}

// Takes the next picture from one of three sources: the preview the game has made ahead, the word
// for a random choice still open, or the folder's sequence. Only the preview brings a small view;
// the random case clears the old one.
void PresenterWindow::showNextPicture()
{
    using Stage = NextPicturePreparer::Preview::Stage;
    const GameSettings& settings = m_game.settings();
    const NextPicturePreparer::Preview preview = m_game.nextPicturePreview();
    const bool atRandom = settings.picksPicturesAtRandom();
    // A preview counts only when it was made for the picture now open and for the present way of
    // choosing. One left over from the picture before, or from before the setting was switched, is
    // passed over, and the branches below answer instead.
    const bool ahead = preview.stage != Stage::None &&
                       preview.after == settings.CurrentPicturePath && preview.atRandom == atRandom;
    QString next;
    QImage view;
    if (ahead) {
        // The game's own choice, made ahead; "…" while its thread reads the folder.
        next = preview.stage == Stage::Choosing ? QStringLiteral("…")
                                                : QFileInfo(preview.path).fileName();
        view = preview.view;
        // Makes a later return to the sequence branch look the name up again, since the label has
        // shown something else in between.
        m_nextFor.clear();
    } else if (atRandom) {
        // Until nothing is covered the draws of the uncover steps still decide it.
        next = QStringLiteral("zufällig");
        m_nextFor.clear();
    } else {
        const QString key = settings.CurrentPicturePath;
        // The label already holds the answer for this picture, so the game is not asked for the
        // sequence again at every change. The path must be stored before the lookup's result is
        // shown, and cleared by whichever branch overwrites the label.
        if (key == m_nextFor)
            return;
        m_nextFor = key;
        next = QFileInfo(m_game.nextInSequence()).fileName();
    }
    setElidedText(m_next, QStringLiteral("Nächstes Bild: ") + (next.isEmpty() ? None : next));
    // The pixmap is converted only when the view differs from the one shown. A null image has the
    // cache key 0, so the change from a view to none is noticed as well.
    if (view.cacheKey() != m_nextViewKey) {
        m_nextViewKey = view.cacheKey();
        m_nextView->setPixmap(view.isNull() ? QPixmap() : QPixmap::fromImage(view));
    }
}

// Keeps the full text in the tooltip and in a property, because the label's own text is the
// shortened one and could not be widened again. The cut is made in the middle, so the start of a
// name and its ending stay readable.
void PresenterWindow::setElidedText(QLabel* label, const QString& text)
{
    label->setToolTip(text);
    label->setProperty("fullText", text);
    // A label not yet laid out, or squeezed to nothing, is treated as 40 pixels wide, so that some
    // of the text remains.
    const int width = std::max(label->width(), 40);
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideMiddle, width));
}

// Cuts the names anew from their stored full texts, so they grow back when the window gets wider.
// Before the first showState() the property is unset and yields an empty text. The black notice
// belongs to no layout and has to be fitted by hand.
void PresenterWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    for (QLabel* label : {m_file, m_folder, m_next})
        setElidedText(label, label->property("fullText").toString());
    placeBlackNotice();
}

// The notice is a child of the picture widget, so 0, 0 is that widget's top left corner. It spans
// the full width, including the black margins beside the picture, and is two text lines high.
void PresenterWindow::placeBlackNotice()
{
    const int height = m_blackNotice->fontMetrics().lineSpacing() * 2;
    m_blackNotice->setGeometry(0, 0, m_picture->width(), height);
    m_blackNotice->raise();
}

// The game is called while an ActingWindow made for this window exists. It needs a name: an
// unnamed temporary would be destroyed at the end of its own statement, before the call. The
// handlers below keep to the same pattern.
void PresenterWindow::ScoreClick(int group)
{
    const ActingWindow acting(m_game.platform(), this);
    m_game.correctScore(group);
}

void PresenterWindow::NewGameButtonClick()
{
    const ActingWindow acting(m_game.platform(), this);
    m_game.newGame();
}

// Reached by the key only, as the window has no button for it; the notice over the picture follows
// from showState().
void PresenterWindow::BlackScreenKey()
{
    const ActingWindow acting(m_game.platform(), this);
    m_game.blackScreen();
}

// The button and the shortcut both end here, so the two cannot drift apart. The same holds for the
// full view and for taking back an award.
void PresenterWindow::UncoverButtonClick()
{
    const ActingWindow acting(m_game.platform(), this);
    m_game.uncoverStep();
}

void PresenterWindow::FullViewButtonClick()
{
    const ActingWindow acting(m_game.platform(), this);
    m_game.fullView();
}

void PresenterWindow::NextPictureButtonClick()
{
    const ActingWindow acting(m_game.platform(), this);
    m_game.nextPicture();
}

void PresenterWindow::UndoButtonClick()
{
    const ActingWindow acting(m_game.platform(), this);
    m_game.undoAward();
}

// The group is the number from 1 to Groups::Count that the constructor's loop bound to the button.
void PresenterWindow::GroupButtonClick(int group)
{
    const ActingWindow acting(m_game.platform(), this);
    m_game.award(group);
}

void PresenterWindow::RightButtonClick()
{
    const ActingWindow acting(m_game.platform(), this);
    m_game.judgeRight();
}

void PresenterWindow::WrongButtonClick()
{
    const ActingWindow acting(m_game.platform(), this);
    m_game.judgeWrong();
}

// The switch names every light and has no default, so a compiler can warn when a new one is added.
// Hidden, and a number that is no light, give an empty text.
QString PresenterWindow::LightText(int light)
{
    switch (static_cast<BuzzRound::Light>(light)) {
    case BuzzRound::Light::Armed:
        return QStringLiteral("bereit");
    case BuzzRound::Light::Buzzed:
        return QStringLiteral("gebuzzert");
    case BuzzRound::Light::LockedOut:
        return QStringLiteral("gesperrt");
    case BuzzRound::Light::Off:
        return QStringLiteral("aus");
    case BuzzRound::Light::Hidden:
        break;
    }
    return QString();
}

// Keys that act on release are looked up first: their press is only noted in m_letters, and the
// operation waits for keyReleaseEvent(). Keys that act on the press run at once, and a key in
// neither table goes to the base class.
void PresenterWindow::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (KeyTable::Find(key, KeyTable::Window::Presenter, KeyTable::Release)) {
        m_letters.pressed(*event);
        return;
    }
    if (const auto hit = KeyTable::Find(key, KeyTable::Window::Presenter, KeyTable::Press)) {
        BuzzerKeys::Run(m_game, *hit, *event);
        return;
    }
    QWidget::keyPressEvent(event);
}

// The counterpart of keyPressEvent(): an operation runs only if the key acts on release and
// m_letters, which was told of the press, accepts this release. Anything else is passed to the
// base class.
void PresenterWindow::keyReleaseEvent(QKeyEvent* event)
{
    const auto hit = KeyTable::Find(event->key(), KeyTable::Window::Presenter, KeyTable::Release);
    if (!hit || !m_letters.released(*event)) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    const ActingWindow acting(m_game.platform(), this);
    BuzzerKeys::Run(m_game, *hit, *event);
}
