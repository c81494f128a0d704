#pragma once

#include <QDialog>
#include <QString>
#include <array>

class Game;
class QCheckBox;
class QPushButton;

// The cut-out window: one check box per cover piece, laid out like the pieces around the
// picture, and "Speichern" to save the visible scene as a JPEG file.
//
// The boxes only show the game's TileCheckBoxes: the window sets them again whenever the game
// has changed and forwards a user's click to the game, which covers or uncovers the piece
// and composes the scene.
class TForm3 : public QDialog {
public:
    TForm3(Game& game, QWidget* parent = nullptr);

    QCheckBox* TileCheckBox(int index) const { return m_boxes.at(index); }
    QPushButton* BSpeichern() const { return m_save; }
    QPushButton* BSchliessen() const { return m_close; }

    // Saves the scene as it shows at this moment under a name the user confirms.
    void BSpeichernClick();
    // Hides the window; it lives until the program ends.
    void BSchliessenClick();
    // The top right corner of the screen that holds the main window.
    void PlaceInScreenCorner();

    static constexpr int DesignedWidth = 140;
    static constexpr int DesignedClientHeight = 152;

private:
    void showTiles();

    Game& m_game;
    std::array<QCheckBox*, 17> m_boxes{};
    QPushButton* m_save = nullptr;
    QPushButton* m_close = nullptr;
};
