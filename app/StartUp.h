#pragma once

#include <QString>

#include <memory>

class Game;
class Platform;
class SdlControllers;
class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6textInBild;
struct WindowPlace;

// The windows of one run, created in the start-up order and destroyed in reverse.
class StartUp {
public:
    StartUp(Game& game, Platform& platform);
    ~StartUp();

    // Game controllers and joysticks buzz from now on, with the assignment kept in the file
    // `assignmentFile`; the main window's "Buzzer zuordnen" assigns them anew.
    void connectControllers(SdlControllers& controllers, const QString& assignmentFile);

    // Runs the start sequence up to the event loop: windows, help text, splash; then after
    // a crash the question whether to resume, and on "Ja" the main window where the game's
    // stood and the game as it was; else the main window, the modal settings dialog and the
    // start tip; last the about window.
    void run();

    // How long the splash stays; tests shorten it.
    int splashMs = 2000;
    // How long a resume waits at most for the main window's first paint.
    int firstPaintWaitMs = 3000;
    // Where the journals of the runs are kept; empty (in tests) for none.
    QString journalFolder;

    TForm1& mainWindow() { return *m_form1; }
    TForm2& infoWindow() { return *m_form2; }
    TForm3& cutOutWindow() { return *m_form3; }
    TForm4& settingsWindow() { return *m_form4; }
    TForm6textInBild& captionEditor() { return *m_form6; }
    TForm5* aboutWindow() { return m_form5.get(); }

private:
    // Maximised, or full screen, on the screen the place names; maximised on the primary
    // screen when that screen is not there.
    void showMainWindowAt(const WindowPlace& place);
    // Until the main window has painted for the first time, which makes the group buttons
    // (a letter before them does nothing), at most firstPaintWaitMs; the window system's
    // user input waits meanwhile. So the resumed game composes in a window ready for keys,
    // and keys typed from the question on act after it, in order.
    void waitForFirstPaint();

    Game& m_game;
    Platform& m_platform;
    std::unique_ptr<TForm1> m_form1;
    std::unique_ptr<TForm2> m_form2;
    std::unique_ptr<TForm3> m_form3;
    std::unique_ptr<TForm6textInBild> m_form6;
    std::unique_ptr<TForm4> m_form4;
    std::unique_ptr<TForm5> m_form5;
};
