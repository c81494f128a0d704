#include "pictures/Unit3.h"

#include "game/Game.h"
#include "pictures/CutOutName.h"
#include "pictures/JpegEncoder.h"
#include "pictures/PictureFolder.h"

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
    // The designed width of 140 was the outer width, frame included, and the client area
    // was that less the frame. Qt sizes the client area and learns the frame only once a
    // window manager has decorated the window; without one the frame is nil, so the client
    // area takes the whole designed width (with a frame the window is that much wider).
    setFixedSize(DesignedWidth, DesignedClientHeight);
    const QSize screen = m_game.platform.screenSize();
    move(screen.width() - DesignedWidth, 0);

    for (int k = 0; k < CoverTile::Count; ++k) {
        // The caption carries the index; the box is too small to show it.
        auto* box = new QCheckBox(QString::number(k), this);
        box->setGeometry(QRect(boxPositions[k], QSize(boxSize, boxSize)));
        box->setChecked(m_game.tiles.isTicked(k));
        // clicked() comes only from the user (mouse or keyboard), never from setChecked().
        connect(box, &QCheckBox::clicked, this,
                [this, k](bool checked) { m_game.tiles.setTicked(k, checked); });
        m_boxes[k] = box;
    }
    m_game.tiles.setViewUpdate([this](int index) { showTile(index); });

    m_save = new QPushButton(QStringLiteral("Speichern"), this);
    m_save->setGeometry(0, 130, 70, 22);
    connect(m_save, &QPushButton::clicked, this, [this] { BSpeichernClick(); });
    m_close = new QPushButton(QStringLiteral("Schliessen"), this);
    m_close->setGeometry(70, 130, DesignedWidth - 70 - 5, 22);
    connect(m_close, &QPushButton::clicked, this, [this] { BSchliessenClick(); });
}

TForm3::~TForm3()
{
    // The model outlives the window; it must not call into a destroyed one.
    m_game.tiles.setViewUpdate(nullptr);
}

void TForm3::showTile(int index)
{
    QCheckBox* box = m_boxes.at(index);
    // The model already holds the new state and has run its handler; the box only shows it.
    const QSignalBlocker blocker(box);
    box->setChecked(m_game.tiles.isTicked(index));
}

void TForm3::BSpeichernClick()
{
    const int open = m_game.tiles.tickedCount(0, CoverTile::Count - 1);
    const QString picturePath = m_game.settings.CurrentPicturePath;
    const QString folder = PictureFolder::FolderPart(picturePath);
    const QString proposal = CutOutName::CutOutFileName(picturePath, open);
    // The scene as it shows now; nothing that happens during the dialog changes it.
    const QImage scene = m_game.scene.SceneBitmap().copy();

    const std::optional<QString> chosen = m_game.platform.saveFile(
        folder, proposal, QStringLiteral("JPG-Dateien (*.jpg)|*.jpg|Alle Dateien (*.*)|*.*"),
        QStringLiteral("jpg"));
    if (!chosen)
        return;
    const QString target = CutOutName::LowerCaseFileName(*chosen);
    const QString error = JpegEncoder::write(scene, target, Quality);
    if (!error.isEmpty())
        m_game.platform.showMessage(
            QStringLiteral("Die Datei \"%1\" konnte nicht gespeichert werden: %2")
                .arg(target, error));
}

void TForm3::BSchliessenClick()
{
    hide();
}
