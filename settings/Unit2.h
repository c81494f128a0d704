#pragma once

#include <QWidget>

class Platform;
class QPushButton;
class QTextEdit;

// The Info window: shows the Info text or the instructions, with a bottom bar holding the
// link to the maker's web site and "OK". Also serves as the start-up splash.
class TForm2 : public QWidget {
public:
    TForm2(Platform& platform, QWidget* parent = nullptr);

    // Loads the Info text.
    void impressung();
    // Loads the instructions.
    void showInstructions();
    void showButtonBar(bool visible);

    void Button1Click() { hide(); }
    void SpeedButton1Click();

    QTextEdit* RichEdit1() const { return m_richEdit1; }
    QWidget* Panel1() const { return m_panel1; }

private:
    Platform& m_platform;
    QTextEdit* m_richEdit1 = nullptr;
    QWidget* m_panel1 = nullptr;
    QPushButton* m_speedButton1 = nullptr;
    QPushButton* m_button1 = nullptr;
};
