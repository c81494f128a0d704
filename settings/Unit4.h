#pragma once

#include <QDialog>

class Game;
class TForm2;

// The settings window. Start-up shows it modally; "OK" leads to the folder choice, and
// closing it while no picture is known opens the picture choice.
class TForm4 : public QDialog {
public:
    TForm4(Game& game, QWidget* parent = nullptr);

    void setInfoWindow(TForm2* info) { m_info = info; }

    // Shows the window modally; returns once it has closed and its close handler has run.
    void showModally();
    // Fills the help text and sets the designed width.
    void LoadSettingsHelp();

    void Button1Click();
    void Button4Click();
    void FormClose();

private:
    // A close request: at once while hidden; after the running handler while shown.
    void requestClose();

    Game& m_game;
    TForm2* m_info = nullptr;
    bool m_inHandler = false;
    bool m_closePending = false;
};
