#include "pictures/Unit3.h"

#include "game/Game.h"

#include <QCheckBox>

TForm3::TForm3(Game& game, QWidget* parent) : QDialog(parent), m_game(game)
{
    setWindowTitle(QStringLiteral("Auschnitt speichern"));
    for (int k = 0; k < 17; ++k) {
        m_boxes[k] = new QCheckBox(QString::number(k), this);
        m_boxes[k]->setGeometry(10 + (k % 6) * 20, 10 + (k / 6) * 20, 13, 13);
    }
}
