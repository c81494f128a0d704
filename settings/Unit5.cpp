#include "settings/Unit5.h"

#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

TForm5::TForm5(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Über Quiblet"));
    resize(696, 480);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* text = new QTextEdit(this);
    text->setPlainText(QStringLiteral("RichEdit1"));
    layout->addWidget(text);
    // The button lies over the text box, as designed; it has no action.
    auto* close = new QPushButton(QStringLiteral("Schließen"), this);
    close->setGeometry(272, 0, 75, 25);
    close->raise();
}
