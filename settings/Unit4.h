#pragma once

#include "settings/RadioGroup.h"
#include "settings/SpinEdit.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class FrameFit;
class Game;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTextEdit;
class TForm2;
class TForm5;

// The settings window. Its controls edit the game's settings as they change; start-up shows
// it modally; "OK" leads to the folder choice, and closing it while no picture is known
// opens the picture choice. Creating it reads the settings file, destroying it writes it.
class TForm4 : public QDialog {
public:
    static const QString TipsMessage;

    // settingsLoaded runs once the settings file has been read, so that the caption editor,
    // which must exist by then, takes its sample text and the default caption style.
    TForm4(Game& game, QWidget* parent = nullptr, std::function<void()> settingsLoaded = {});
    ~TForm4() override;

    void setInfoWindow(TForm2* info) { m_info = info; }
    // The about window exists once start-up is complete; from then on the tips box shows
    // the tips message.
    void setAboutWindow(TForm5* about);

    // Shows the window modally with the current settings; returns once it has closed and
    // its close handler has run.
    void showModally();
    // Fills the help text and sets the width of the bottom panel.
    void LoadSettingsHelp();
    // Sets every control to the current settings, without the tips message.
    void showSettings();

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void CBTippClick();
    void SpinEdit1Change();
    void FormClose();
    void FormCreate();
    void FormDestroy();

    RadioGroup* RG_Bildgrosse() const { return m_rgBildgrosse; }
    RadioGroup* RG_Modus() const { return m_rgModus; }
    RadioGroup* RG_Punkte() const { return m_rgPunkte; }
    RadioGroup* RG_zufall() const { return m_rgZufall; }
    SpinEdit* SpinEdit1() const { return m_spinEdit1; }
    SpinEdit* SpinEdit2() const { return m_spinEdit2; }
    QCheckBox* CBTipp() const { return m_cbTipp; }
    QCheckBox* CB_Beschriftungsofort() const { return m_cbBeschriftungsofort; }
    QPushButton* Button1() const { return m_button1; }
    QPushButton* Button2() const { return m_button2; }
    QPushButton* Button3() const { return m_button3; }
    QPushButton* Button4() const { return m_button4; }
    QTextEdit* RichEdit1() const { return m_richEdit1; }
    QLabel* Panel4() const { return m_panel4; }

private:
    // A close request: at once while hidden; after the running handler while shown.
    void requestClose();
    void createControls();

    Game& m_game;
    std::function<void()> m_settingsLoaded;
    TForm2* m_info = nullptr;
    QPointer<TForm5> m_about;
    bool m_inHandler = false;
    bool m_closePending = false;
    bool m_showingSettings = false;

    RadioGroup* m_rgBildgrosse = nullptr;
    RadioGroup* m_rgModus = nullptr;
    RadioGroup* m_rgPunkte = nullptr;
    RadioGroup* m_rgZufall = nullptr;
    SpinEdit* m_spinEdit1 = nullptr;
    SpinEdit* m_spinEdit2 = nullptr;
    QCheckBox* m_cbTipp = nullptr;
    QCheckBox* m_cbBeschriftungsofort = nullptr;
    QPushButton* m_button1 = nullptr;
    QPushButton* m_button2 = nullptr;
    QPushButton* m_button3 = nullptr;
    QPushButton* m_button4 = nullptr;
    QTextEdit* m_richEdit1 = nullptr;
    QLabel* m_panel4 = nullptr;
    // Made by LoadSettingsHelp: from then on the window's outer width is the panel's.
    FrameFit* m_frameFit = nullptr;
};
