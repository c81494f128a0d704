#include "settings/Unit2.h"

#include "platform/LegacyFonts.h"
#include "platform/Platform.h"
#include "settings/HelpTexts.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {

const QPoint PaintPosition(100, 100);
const QColor PanelColour(0, 128, 192); // 12615680 as 0x00BBGGRR
const int SplashExposeWaitMs = 500;

} // namespace

const QString TForm2::MakerAddress = QStringLiteral("https://quiblet.example.org");

TForm2::TForm2(Platform& platform, QWidget* parent)
    : QWidget(parent, Qt::Window), m_platform(platform)
{
    setWindowTitle(QStringLiteral("Info"));
    // Closing the main window ends the program, also while this window is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFont(legacyFont(QStringLiteral("MS Sans Serif"), 11));
    resize(696, 558);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_richEdit1 = new QTextEdit(this);
    // Nothing reads the text back: read only, it shows no text cursor, and a scroll bar only
    // when the text is longer than the window.
    m_richEdit1->setReadOnly(true);
    m_richEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layout->addWidget(m_richEdit1);

    m_panel1 = new QWidget(this);
    m_panel1->setFixedHeight(36);
    m_panel1->setAutoFillBackground(true);
    QPalette panelPalette = m_panel1->palette();
    panelPalette.setColor(QPalette::Window, PanelColour);
    m_panel1->setPalette(panelPalette);
    layout->addWidget(m_panel1);

    // The link is designed red; the first paint turns it blue (FormPaint).
    m_speedButton1 = new QToolButton(m_panel1);
    m_speedButton1->setText(MakerAddress);
    m_speedButton1->setAutoRaise(true);
    QFont linkFont = legacyFont(QStringLiteral("MS Sans Serif"), 15);
    linkFont.setUnderline(true);
    m_speedButton1->setFont(linkFont);
    QPalette linkPalette = m_speedButton1->palette();
    linkPalette.setColor(QPalette::ButtonText, Qt::red);
    m_speedButton1->setPalette(linkPalette);
    m_speedButton1->setGeometry(72, 8, 233, 25);

    m_button1 = new QPushButton(QStringLiteral("OK"), m_panel1);
    m_button1->setGeometry(456, 8, 75, 25);

    connect(m_button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(m_speedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });

    // Centred on the desktop until the first paint places it.
    const QSize screen = m_platform.screenSize();
    move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
}

void TForm2::impressung()
{
    loadText(HelpTexts::infoText());
}

void TForm2::showInstructions()
{
    loadText(HelpTexts::instructions());
}

void TForm2::loadText(const QString& html)
{
    m_richEdit1->setHtml(html);
    QTextCursor cursor = m_richEdit1->textCursor();
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::Start);
    m_richEdit1->setTextCursor(cursor);
}

void TForm2::showButtonBar(bool visible)
{
    m_panel1->setVisible(visible);
}

void TForm2::SpeedButton1Click()
{
    m_platform.openUrl(MakerAddress);
}

void TForm2::paintNow()
{
    QWindow* window = windowHandle();
    if (window && !window->isExposed()) {
        QEventLoop loop;
        QTimer poll;
        connect(&poll, &QTimer::timeout, &loop, [&] {
            if (window->isExposed())
                loop.quit();
        });
        poll.start(10);
        QTimer::singleShot(SplashExposeWaitMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    repaint();
    QCoreApplication::processEvents();
}

void TForm2::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    FormPaint();
}

void TForm2::FormPaint()
{
    // Each step changes something only when it differs, so a paint never asks for another.
    if (pos() != PaintPosition)
        move(PaintPosition);
    QPalette linkPalette = m_speedButton1->palette();
    if (linkPalette.color(QPalette::ButtonText) != QColor(Qt::blue)) {
        linkPalette.setColor(QPalette::ButtonText, Qt::blue);
        m_speedButton1->setPalette(linkPalette);
    }
    if (m_speedButton1->cursor().shape() != Qt::PointingHandCursor)
        m_speedButton1->setCursor(Qt::PointingHandCursor);
}

void TForm2::showInFront()
{
    show();
    raise();
    activateWindow();
}
