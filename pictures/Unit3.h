#pragma once

#include <QDialog>
#include <array>

class Game;
class QCheckBox;

// The cut-out window: one check box per cover piece, laid out like the pieces around the
// picture, and "Speichern" to save the visible scene as a JPEG file.
class TForm3 : public QDialog {
public:
    TForm3(Game& game, QWidget* parent = nullptr);

    QCheckBox* TileCheckBox(int index) const { return m_boxes.at(index); }

private:
    Game& m_game;
    std::array<QCheckBox*, 17> m_boxes{};
};
