#pragma once

#include <QWidget>

class Platform;
class QPushButton;
class QTextEdit;
class QToolButton;

// The Info window: shows the Info text or the instructions, with a bottom bar holding the
// link to the maker's web site and "OK". Also serves as the start-up splash.
class TForm2 : public QWidget {
public:
    static const QString MakerAddress;

    TForm2(Platform& platform, QWidget* parent = nullptr);

    // Loads the Info text.
    void impressung();
    // Loads the instructions.
    void showInstructions();
    // Shows the window (not modally) in front of the others and active.
    void showInFront();
    void showButtonBar(bool visible);
    // For the splash: lets the window system map the shown window (waiting a short, bounded
    // time for it) and paints it at once, so that it shows during a blocking wait.
    void paintNow();

    void Button1Click() { hide(); }
    void SpeedButton1Click();

    QTextEdit* RichEdit1() const { return m_richEdit1; }
    QWidget* Panel1() const { return m_panel1; }
    QToolButton* SpeedButton1() const { return m_speedButton1; }
    QPushButton* Button1() const { return m_button1; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Whenever the window paints: back to 100, 100, and the link looks like a link.
    void FormPaint();
    void loadText(const QString& html);

    Platform& m_platform;
    QTextEdit* m_richEdit1 = nullptr;
    QWidget* m_panel1 = nullptr;
    QToolButton* m_speedButton1 = nullptr;
    QPushButton* m_button1 = nullptr;
};
