/*
 * Draws the ranking as bars over the whole parent widget until a key or mouse button is pressed
 * and released. refresh takes the order from Standings and lets Arrange compute the rectangles
 * into m_layout; paintEvent draws from that alone, so a changed score appears only after another
 * refresh. Keys arrive through takeKey, mouse clicks through the widget's own events.
 */
#include "scoring/StandingsBoard.h"

#include "game/Game.h"
#include "game/KeyTable.h"
#include "platform/LegacyFonts.h"
#include "scoring/Scoreboard.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

namespace {

const QColor Background(10, 10, 40);
const QColor LeaderBar(255, 200, 0);
const QColor OtherBar(90, 150, 255);
const QString Title = QStringLiteral("Spielstand");

} // namespace

// Works only on its arguments, so a layout can be computed without a widget. Place, letter, bar
// and score follow each other from left to right, and the bars get the width that the texts leave
// over.
StandingsBoard::Layout StandingsBoard::Arrange(QSize board, QSize screen,
                                               const std::vector<Standings::Entry>& entries)
{
    Layout layout;
    const int count = static_cast<int>(entries.size());
    // The title takes a quarter line of space above it, one line, and half a line below it.
    const int byBoard = static_cast<int>(board.height() / (count + 1.75));
    // An eighth of the screen height caps the line, so a few groups do not get huge text. For a
    // board 600 high, a screen 1080 high and four groups, byBoard is 104 and the cap 135, so lines
    // are 104 high. The lower limit of 1 keeps the font size valid on a tiny board.
    const int lineHeight = std::max(1, std::min(byBoard, screen.height() / 8));
    layout.font = legacyFont(QStringLiteral("Arial"), std::max(1, lineHeight * 7 / 10), true);
    const QFontMetrics metrics(layout.font);

    const int margin = board.width() / 20;
    const int gap = std::max(1, lineHeight / 4);
    layout.title = QRect(margin, lineHeight / 4, board.width() - 2 * margin, lineHeight);

    int best = 0;
    QString widestScore = QStringLiteral("0");
    for (const Standings::Entry& entry : entries) {
        best = std::max(best, entry.score);
        const QString text = QString::number(entry.score);
        // Compares drawn widths, not values. All lines reserve the same score width, so the
        // longest bar still leaves room for its number.
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widestScore))
            widestScore = text;
    }
    const int placeWidth = metrics.horizontalAdvance(QStringLiteral("10."));
    const int letterWidth = metrics.horizontalAdvance(QLatin1Char('W'));
    const int scoreWidth = metrics.horizontalAdvance(widestScore);
    const int barLeft = margin + placeWidth + gap + letterWidth + gap;
    const int barRoom = std::max(0, board.width() - margin - scoreWidth - gap - barLeft);

    // QRect's bottom() is the last row inside the rectangle, hence the + 1.
    int top = layout.title.bottom() + 1 + lineHeight / 2;
    for (const Standings::Entry& entry : entries) {
        Line line{entry, {}, {}, {}, {}};
        line.place = QRect(margin, top, placeWidth, lineHeight);
        line.letter = QRect(margin + placeWidth + gap, top, letterWidth, lineHeight);
        // The best score fills barRoom and the others take their share: with 400 pixels and a best
        // of 48, a score of 12 gets 100. The product is formed in 64 bits because large scores
        // would overflow an int. When no score is above 0, nothing is divided and the bars are
        // empty.
        const int barWidth =
            best > 0 && entry.score > 0
                ? static_cast<int>(static_cast<long long>(barRoom) * entry.score / best)
                : 0;
        line.bar = QRect(barLeft, top + lineHeight / 5, barWidth, lineHeight * 3 / 5);
        line.score = QRect(barLeft + barWidth + gap, top, scoreWidth, lineHeight);
        layout.lines.push_back(line);
        top += lineHeight;
    }
    return layout;
}

StandingsBoard::StandingsBoard(const Game& game, QWidget* parent) : QWidget(parent), m_game(game)
{
    // Qt no longer clears the background with this attribute, so paintEvent has to fill the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // An explicit hide keeps the board hidden when its parent is shown.
    hide();
    if (parent)
        parent->installEventFilter(this);
}

void StandingsBoard::showStandings()
{
    // Presses from before the board opened must not count: otherwise the release of the key or
    // button that opened it could close it at once.
    m_armedKeys.clear();
    m_mouseArmed = false;
    if (parentWidget())
        setGeometry(parentWidget()->rect());
    // Called directly, since a board that already has the parent's size gets no resize event.
    refresh();
    show();
    raise();
}

void StandingsBoard::refresh()
{
    m_layout = Arrange(size(), m_game.platform().windowScreen().geometry.size(),
                       Standings::Order(m_game.scoreboard(), m_game.settings()));
    update();
}

// Returns true for the three kinds of key event it handles, even when the key does not hide the
// board, and false for all other events. Only keys that KeyTable names are armed, and the board
// hides on the release, not on the press.
bool StandingsBoard::takeKey(QKeyEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Accepted, the key press comes as such instead of triggering a menu shortcut.
        event->accept();
        return true;
    case QEvent::KeyPress:
        if (KeyTable::HidesStandings(event->key()))
            m_armedKeys.pressed(*event);
        return true;
    case QEvent::KeyRelease:
        if (m_armedKeys.released(*event)) {
            m_armedKeys.clear();
            hide();
        }
        return true;
    default:
        return false;
    }
}

bool StandingsBoard::eventFilter(QObject* watched, QEvent* event)
{
    // The board covers its parent whole, also when the window is resized while it shows.
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The parent still gets the event; the filter only watches.
    return QWidget::eventFilter(watched, event);
}

void StandingsBoard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Background);
    painter.setFont(m_layout.font);
    painter.setPen(Qt::white);
    painter.drawText(m_layout.title, Qt::AlignLeft | Qt::AlignVCenter, Title);
    // Order puts the highest score first, so the front line holds it. All groups tied with it get
    // the leader's colour.
    const int best = m_layout.lines.empty() ? 0 : m_layout.lines.front().entry.score;
    for (const Line& line : m_layout.lines) {
        painter.setPen(Qt::white);
        painter.drawText(line.place, Qt::AlignRight | Qt::AlignVCenter,
                         QString::number(line.entry.place) + QLatin1Char('.'));
        painter.drawText(line.letter, Qt::AlignCenter, QString(Groups::Letter(line.entry.group)));
        painter.fillRect(line.bar, line.entry.score == best ? LeaderBar : OtherBar);
        painter.drawText(line.score, Qt::AlignLeft | Qt::AlignVCenter,
                         QString::number(line.entry.score));
    }
}

void StandingsBoard::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The rectangles and the font depend on the size, so they are computed anew.
    refresh();
}

void StandingsBoard::mousePressEvent(QMouseEvent* event)
{
    m_mouseArmed = true;
    event->accept();
}

void StandingsBoard::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // A release without a press on the board is swallowed but does not hide it.
    if (m_mouseArmed) {
        m_mouseArmed = false;
        hide();
    }
}

// Qt reports the second press of a double click as this event; it arms the board like any other
// press.
void StandingsBoard::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}
