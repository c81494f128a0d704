#include "pictures/Unit3.h"

#include "game/Game.h"
#include "platform/FrameFit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// Box k stands for cover piece k: the oval in the middle, the sectors in a ring clockwise
// from just right of the top middle, as they lie around the picture.
constexpr QPoint boxPositions[CoverTile::Count] = {
    {60, 60},  {70, 10},  {90, 10},  {110, 30}, {110, 50}, {110, 70},
    {110, 90}, {90, 110}, {70, 110}, {50, 110}, {30, 110}, {10, 90},
    {10, 70},  {10, 50},  {10, 30},  {30, 10},  {50, 10},
};
constexpr int boxSize = 13;

} // namespace

TForm3::TForm3(Game& game, QWidget* parent) : QDialog(parent), m_game(game)
{
    setWindowTitle(QStringLiteral("Auschnitt speichern"));
    // Closing the main window ends the program, also while this window is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setModal(false);
    // The designed width of 140 is the outer width, frame included; until a window manager
    // reports the frame, the client area takes all of it. Once the frame is known the client
    // area shrinks by it and the window goes back into the screen's top-right corner, once:
    // the user may move it later.
    setFixedSize(DesignedWidth, DesignedClientHeight);
    PlaceInScreenCorner();
    new FrameFit(*this, DesignedWidth, [this](int clientWidth) {
        setFixedSize(clientWidth, DesignedClientHeight);
        PlaceInScreenCorner();
    });

    for (int k = 0; k < CoverTile::Count; ++k) {
        // The caption carries the index; the box is too small to show it.
        auto* box = new QCheckBox(QString::number(k), this);
        box->setGeometry(QRect(boxPositions[k], QSize(boxSize, boxSize)));
        box->setChecked(m_game.tiles().isTicked(k));
        // clicked() comes only from the user (mouse or keyboard), never from setChecked().
        connect(box, &QCheckBox::clicked, this,
                [this, k](bool checked) { m_game.cutOutBoxClicked(k, checked); });
        m_boxes[k] = box;
    }
    connect(&m_game, &Game::changed, this, [this] { showTiles(); });

    m_save = new QPushButton(QStringLiteral("Speichern"), this);
    m_save->setGeometry(0, 130, 70, 22);
    connect(m_save, &QPushButton::clicked, this, [this] { BSpeichernClick(); });
    m_close = new QPushButton(QStringLiteral("Schliessen"), this);
    m_close->setGeometry(70, 130, DesignedWidth - 70 - 5, 22);
    connect(m_close, &QPushButton::clicked, this, [this] { BSchliessenClick(); });
}

void TForm3::PlaceInScreenCorner()
{
    // On the quiz master's screen while the quiz master's window shows there: the boxes tell
    // which pieces are open.
    const QRect screen =
        m_game.platform().quizMasterArea().value_or(m_game.platform().windowScreen().geometry);
    move(screen.x() + screen.width() - DesignedWidth, screen.y());
}

void TForm3::showTiles()
{
    for (int k = 0; k < CoverTile::Count; ++k) {
        // The game already holds the new state; the box only shows it.
        const QSignalBlocker blocker(m_boxes[k]);
        m_boxes[k]->setChecked(m_game.tiles().isTicked(k));
    }
}

void TForm3::BSpeichernClick()
{
    m_game.saveCutOut();
}

void TForm3::BSchliessenClick()
{
    hide();
}
