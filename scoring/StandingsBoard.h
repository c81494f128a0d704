#pragma once

#include "platform/KeyPressGate.h"
#include "scoring/Standings.h"

#include <QFont>
#include <QRect>
#include <QWidget>
#include <vector>

class Game;
class QKeyEvent;

// The standings for the room: over the main window's picture area, the visible groups by
// score with place, letter, a bar in proportion to the score and the score, in type scaled
// to the screen. While it shows it takes every key of its window; F3, Esc, Space or a click
// hide it again and do nothing else, so the game stays where it was.
class StandingsBoard : public QWidget {
public:
    struct Line {
        Standings::Entry entry;
        QRect place, letter, bar, score;
    };
    struct Layout {
        QFont font;
        QRect title;
        std::vector<Line> lines;
    };
    // Where everything stands on a board of this size: one line per entry under the title,
    // each as high as the board allows but at most an eighth of the screen's height; the
    // longest bar belongs to the highest score.
    static Layout Arrange(QSize board, QSize screen, const std::vector<Standings::Entry>& entries);

    StandingsBoard(const Game& game, QWidget* parent);

    // Shows the standings as they are now over the whole parent.
    void showStandings();
    // Takes up the scores again while showing.
    void refresh();
    // Every key event of the board's window while it shows; the release of F3, Esc or Space
    // whose press came while it showed hides it. True: the event goes no further.
    bool takeKey(QKeyEvent* event);

    const Layout& layout() const { return m_layout; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    const Game& m_game;
    Layout m_layout;
    // The keys, or the mouse, whose press came while the board showed; a release hides it.
    KeyPressGate m_armedKeys;
    bool m_mouseArmed = false;
};
