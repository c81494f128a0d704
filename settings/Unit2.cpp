#include "settings/Unit2.h"

#include "platform/Platform.h"

#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
const QString MakerAddress = QStringLiteral("https://quiblet.example.org");
}

TForm2::TForm2(Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window), m_platform(platform)
{
    setWindowTitle(QStringLiteral("Info"));
    resize(696, 558);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_richEdit1 = new QTextEdit(this);
    layout->addWidget(m_richEdit1);
    m_panel1 = new QWidget(this);
    m_panel1->setFixedHeight(36);
    layout->addWidget(m_panel1);
    m_speedButton1 = new QPushButton(MakerAddress, m_panel1);
    m_speedButton1->setGeometry(72, 8, 233, 25);
    m_button1 = new QPushButton(QStringLiteral("OK"), m_panel1);
    m_button1->setGeometry(456, 8, 75, 25);
    connect(m_button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(m_speedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
}

void TForm2::impressung()
{
    m_richEdit1->setHtml(QStringLiteral("<p align=center><b><font color=red size=6>Quiblet"
                                        "</font></b></p>"));
}

void TForm2::showInstructions()
{
    m_richEdit1->setHtml(QStringLiteral("<p align=center><font color=red>Anleitung</font></p>"));
}

void TForm2::showButtonBar(bool visible) { m_panel1->setVisible(visible); }

void TForm2::SpeedButton1Click() { m_platform.openUrl(MakerAddress); }
