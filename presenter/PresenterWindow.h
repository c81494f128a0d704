#pragma once

#include "platform/KeyPressGate.h"
#include "scoring/Groups.h"

#include <QWidget>
#include <array>

class CoverMap;
class Game;
class PresenterPicture;
class QLabel;
class QPushButton;

// The quiz master's own window: the whole current picture with what the quiz master needs
// to know about it, and buttons and keys that run the main window's operations. It follows
// the game through its change notice; the game itself never shows it to the room.
class PresenterWindow : public QWidget {
    Q_OBJECT

public:
    static const QString Title;
    // Follows the score of the group that was given the current picture.
    static const QString AwardMark;
    // Over the picture while the room's screen is black.
    static const QString BlackScreenNotice;

    explicit PresenterWindow(Game& game);

    // Opens the window, or closes it while it shows. With more than one screen it opens on
    // a screen other than the main window's, unless the quiz master has already placed it
    // on such a screen.
    void toggle(const QRect& mainWindowFrame);
    // Opens the window maximised on the screen of this free area.
    void openOn(const QRect& area);
    void showState();

    void UncoverButtonClick();
    void FullViewButtonClick();
    void NextPictureButtonClick();
    void UndoButtonClick();
    void GroupButtonClick(int group);
    // A click on a group's score: the score correction, as on the main window's field.
    void ScoreClick(int group);
    void NewGameButtonClick();
    // ".": the room's screen black, or the game again.
    void BlackScreenKey();
    // The buzz that awaits judgement: right gives the full view and the group's award,
    // wrong locks the group out.
    void RightButtonClick();
    void WrongButtonClick();
    // The words of the group lights, by BuzzRound::Light.
    static QString LightText(int light);

    PresenterPicture* picture() const { return m_picture; }
    CoverMap* coverMap() const { return m_coverMap; }
    QLabel* fileLabel() const { return m_file; }
    QLabel* folderLabel() const { return m_folder; }
    QLabel* captionLabel() const { return m_caption; }
    QLabel* pointsLabel() const { return m_points; }
    QLabel* roundLabel() const { return m_round; }
    QLabel* nextLabel() const { return m_next; }
    // The next picture made small, when it is known and decoded ahead; empty otherwise.
    QLabel* nextViewLabel() const { return m_nextView; }
    QLabel* scoreLabel(int group) const { return m_scores[group]; }
    QPushButton* groupButton(int group) const { return m_groupButtons[group]; }
    QPushButton* uncoverButton() const { return m_uncover; }
    QPushButton* fullViewButton() const { return m_fullView; }
    QPushButton* nextPictureButton() const { return m_nextPicture; }
    QPushButton* undoButton() const { return m_undo; }
    QPushButton* standingsButton() const { return m_standings; }
    QPushButton* newGameButton() const { return m_newGame; }
    QPushButton* fullScreenButton() const { return m_fullScreen; }
    QPushButton* rightButton() const { return m_right; }
    QPushButton* wrongButton() const { return m_wrong; }
    // Group 1..10's buzzer light.
    QLabel* lightLabel(int group) const { return m_lights[group]; }
    QLabel* buzzOrderLabel() const { return m_buzzOrder; }
    // Shows while the room's screen is black.
    QLabel* blackScreenLabel() const { return m_blackNotice; }

signals:
    // What belongs to the main window: its standings and full screen.
    void standingsRequested();
    void fullScreenRequested();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* makeButton(const QString& text, const QString& tip);
    // Shows a text as plain text, cut with "…" to the label's width; the whole text is its
    // tooltip.
    static void setElidedText(QLabel* label, const QString& text);
    void placeBlackNotice();
    void showNextPicture();

    Game& m_game;

    PresenterPicture* m_picture = nullptr;
    CoverMap* m_coverMap = nullptr;
    QLabel* m_file = nullptr;
    QLabel* m_folder = nullptr;
    QLabel* m_caption = nullptr;
    QLabel* m_points = nullptr;
    QLabel* m_round = nullptr;
    QLabel* m_next = nullptr;
    QLabel* m_nextView = nullptr;
    qint64 m_nextViewKey = 0;
    std::array<QLabel*, Groups::Count + 1> m_scores{};
    std::array<QPushButton*, Groups::Count + 1> m_groupButtons{};
    std::array<QLabel*, Groups::Count + 1> m_lights{};
    QLabel* m_buzzOrder = nullptr;
    QLabel* m_blackNotice = nullptr;
    QPushButton* m_right = nullptr;
    QPushButton* m_wrong = nullptr;
    QPushButton* m_uncover = nullptr;
    QPushButton* m_fullView = nullptr;
    QPushButton* m_nextPicture = nullptr;
    QPushButton* m_undo = nullptr;
    QPushButton* m_standings = nullptr;
    QPushButton* m_newGame = nullptr;
    QPushButton* m_fullScreen = nullptr;

    // A letter's (and Backspace's) release counts only when its press reached this window.
    KeyPressGate m_letters;
    // Where the game has not worked the next picture out ahead (the order changed since), it
    // is looked up in the folder, and only when the current one changes.
    QString m_nextFor;
    bool m_placed = false;
};
