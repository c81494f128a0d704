#pragma once

#include "game/Game.h"
#include "platform/KeyPressGate.h"
#include "scoring/GroupFields.h"

#include <QMainWindow>
#include <memory>

class BuzzLetter;
class ClickPanel;
class PictureArea;
class PresenterWindow;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class SdlControllers;
class StandingsBoard;
class TForm2;
class TForm3;
class TForm4;
class TForm6textInBild;

// The main game window: shows the scene, the tips and the points, and maps every key,
// mouse click and menu command to an operation of the game.
class TForm1 : public QMainWindow {
public:
    explicit TForm1(Game& game);
    ~TForm1() override;

    void setOtherWindows(TForm2* info, TForm3* cutOut, TForm4* settings);
    void setCaptionEditor(TForm6textInBild* editor) { m_captionEditor = editor; }
    // The game controllers and joysticks; without them "Buzzer zuordnen" does nothing.
    void setControllers(SdlControllers* controllers) { m_controllers = controllers; }

    // Handlers, named after control and event.
    void BWeiterClick();
    void BVollbildClick();
    void BCloseClick();
    void Button1Click();
    void BspeichernClick();
    void BEinstellungenClick();
    void BildBeschriften1Click();
    void Anleitung1Click();
    void NchstesBildwhlen1Click();
    void OrdnerinddemsichdieBilderbefindenauswhlen1Click();
    void Bildauswhlen1Click();
    void NeuesSpiel1Click();
    void BGruppeClick(QObject* sender);
    void BKorrekturClick(QObject* sender);
    void Panel2Click();
    void OhneGruppenspielenentsprechendeFelderausblenden1Click();
    void FelderPunkteundRundeausblenden1Click();
    // Ctrl+Z: takes back the last award of the current picture.
    void Undo1Click();
    // Asks for the buzzer of each group shown and keeps the assignment beside the settings.
    void Buzzerzuordnen1Click();
    // Asked before the quiz master's window opens over the room's view on a single screen.
    static const QString PresenterOverRoomQuestion;
    // Asked, with several screens, while the game fills none of them: the screens by name.
    static QString PresenterBesideGameQuestion(const QString& roomScreen, const QString& ownScreen);
    // F2: opens or closes the quiz master's own window: unasked on another screen while the
    // game fills its own, else only after a question whose default opens nothing.
    void Moderation1Click();
    // ".": the room's screen black, or the game again; nothing else changes.
    void BlackScreen1Click();
    bool showsBlackScreen() const;
    // Null until the quiz master first opens it.
    PresenterWindow* presenterWindow() const { return m_presenter.get(); }
    void Punkteexportieren1Click();
    void PunkteeinesfrherenSpielsexportieren1Click();
    void Spielstand1Click();
    // A key released in this window whose press reached it; true when the key was one the
    // window acts on.
    bool FormKeyUp(const QKeyEvent& event);
    // A key pressed in this window: a digit is a buzz at the key event's own time. True when
    // the key was one.
    bool FormKeyDown(const QKeyEvent& event);
    void StartPress();
    void EndPress();
    // Full screen on the window's screen, without title bar and frame, or back.
    void ToggleFullScreen();
    // Full screen on that screen (its whole area), wherever the window was.
    void FullScreenOn(const QRect& screen);

    // Shows the game state: tips, menu bar, points fields, picture area and scene.
    void showState();

    QMenuBar* MainMenu1() const;
    QLabel* Label3() const { return m_label3; }
    QLabel* Label4() const { return m_label4; }
    PictureArea* Image1() const { return m_image1; }
    // The letter of the group whose buzz awaits judgement, over the picture.
    BuzzLetter* buzzLetter() const { return m_buzzLetter; }
    QMenu* PopupMenu2() const { return m_popupMenu2; }
    QAction* uncoverAction() const { return m_uncover; }
    QAction* fullViewAction() const { return m_fullView; }
    QAction* fullScreenAction() const { return m_fullScreen; }
    ClickPanel* Panel2() const { return m_panel2; }
    ClickPanel* Panel3() const { return m_panel3; }
    QMenu* PopupMenu1() const { return m_popupMenu1; }
    StandingsBoard* standingsBoard() const { return m_standings; }
    // Group 1..10; null until the first paint has created them.
    QPushButton* GroupButton(int group) const { return m_groupFields.button(group); }
    ClickPanel* ScoreField(int group) const { return m_groupFields.field(group); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createMenu();
    void FormPaint();
    void updateMetrics();
    // The client area below the menu bar has a new size.
    void clientResized();
    // The picture and the cut-out window follow the main window to another screen.
    void followScreen(Game::Refit when);

    Game& m_game;
    TForm2* m_info = nullptr;
    TForm3* m_cutOut = nullptr;
    TForm4* m_settings = nullptr;
    TForm6textInBild* m_captionEditor = nullptr;
    SdlControllers* m_controllers = nullptr;

    QWidget* m_client = nullptr;
    QWidget* m_panel1 = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label3 = nullptr;
    QLabel* m_label4 = nullptr;
    ClickPanel* m_panel2 = nullptr;
    ClickPanel* m_panel3 = nullptr;
    QMenu* m_popupMenu1 = nullptr;
    GroupFields m_groupFields;
    PictureArea* m_image1 = nullptr;
    BuzzLetter* m_buzzLetter = nullptr;
    QMenu* m_popupMenu2 = nullptr;
    QAction* m_uncover = nullptr;
    QAction* m_fullView = nullptr;
    QAction* m_fullScreen = nullptr;
    StandingsBoard* m_standings = nullptr;
    QWidget* m_black = nullptr;
    unsigned long m_shownGeneration = ~0ul;
    std::unique_ptr<PresenterWindow> m_presenter;
    KeyPressGate m_keys;
    int m_buttonsLeft = 826;
    bool m_screenWatched = false;
};
