#include "settings/Unit5.h"

#include <QPushButton>
#include <QTextEdit>

TForm5::TForm5(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Über Quiblet"));
    resize(696, 480);
    auto* text = new QTextEdit(this);
    text->setPlainText(QStringLiteral("RichEdit1"));
    text->setGeometry(0, 25, 696, 455);
    auto* close = new QPushButton(QStringLiteral("Schließen"), this);
    close->setGeometry(272, 0, 75, 25);
}
