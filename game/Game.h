#pragma once

#include "buzzers/BuzzRound.h"
#include "buzzers/BuzzTone.h"
#include "captions/CaptionPainter.h"
#include "game/AnnouncingPlatform.h"
#include "game/GameState.h"
#include "game/PressTimer.h"
#include "game/Reveal.h"
#include "game/RevealState.h"
#include "game/Scene.h"
#include "game/TipState.h"
#include "journal/GameJournal.h"
#include "journal/KeptScoreExport.h"
#include "pictures/CutOutExport.h"
#include "pictures/NextPicturePreparer.h"
#include "pictures/PictureLoader.h"
#include "pictures/PictureNavigator.h"
#include "pictures/PictureStore.h"
#include "pictures/ShownList.h"
#include "pictures/TileCheckBoxes.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "scoring/GameRecord.h"
#include "scoring/ScoreExport.h"
#include "scoring/Scoreboard.h"
#include "scoring/ScoringRules.h"
#include "settings/GameSettings.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

class GameTestAccess;

// The game without its windows: the one owner of every piece of game state for the whole
// run, and the one place that puts the game's operations in order. Windows read the state
// through the const accessors and call the operations; each operation that changes the
// state tells the listeners of changed() once when it is done, and every one does before
// any message or dialog it raises, so the windows show the current state while it is open.
//
// The rule classes each work on the parts they are handed; the road of one picture (the
// next-picture step, the load with its round and record, the reset of the cover, every
// composition of the scene) is written here.
class Game : public QObject {
    Q_OBJECT

public:
    Game(Platform& platform, Random& random);
    ~Game() override;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // What the windows show: the whole state, and its parts.
    const GameState& state() const { return m_state; }
    const GameSettings& settings() const { return m_state.settings; }
    const RevealState& revealState() const { return m_state.revealState; }
    const TipState& tips() const { return m_state.tips; }
    const Scoreboard& scoreboard() const { return m_state.scoreboard; }
    const GameRecord& record() const { return m_state.record; }
    const ShownList& shownList() const { return m_state.shownList; }
    const PictureStore& picture() const { return m_state.picture; }
    const MainWindowMetrics& window() const { return m_state.window; }
    const TileCheckBoxes& tiles() const { return m_state.tiles; }
    const Scene& scene() const { return m_scene; }
    // The buzzes of the picture on screen, and the rules that read them.
    const BuzzState& buzzes() const { return m_state.buzzes; }
    const BuzzRound& buzzRound() const { return m_buzzRound; }
    // The picture the next-picture step would load in sequence order; empty without a
    // folder or without pictures in it.
    QString nextInSequence() const { return m_navigator.NextInSequence(); }
    // The picture the next-picture step will load, as far as it is worked out ahead: once
    // nothing is left covered, and in sequence order also earlier while asked for
    // (showNextPictureAhead).
    NextPicturePreparer::Preview nextPicturePreview() const { return m_preparer.preview(); }
    // The windows place themselves and ask their own questions through it.
    Platform& platform() const { return m_platform; }

    // The settings file read at start and written at the end; empty (in tests) means none.
    const QString& settingsFilePath() const { return m_settingsFilePath; }
    void setSettingsFilePath(const QString& path) { m_settingsFilePath = path; }
    // Where the folder dialog starts while no picture folder is known (the demo pictures);
    // empty means the current folder.
    void setDemoFolder(const QString& folder) { m_demoFolder = folder; }

    // The main window has been created: a fresh seed, a black fill colour, no picture.
    void mainWindowCreated();
    // Start-up is complete: the start tip shows when tips are on.
    void showStartTip();
    // The main window's measures, which fitting reads; kept true by the main window.
    void setWindowMetrics(const MainWindowMetrics& metrics) { m_state.window = metrics; }

    // Space, a short click, "Teil aufdecken": swaps the start tips, or opens one more piece
    // for one point on offer, or, with nothing left covered, moves on to the next picture.
    // Does nothing while a buzz awaits judgement.
    void uncoverStep();
    // Enter, a long click, "Vollbild": opens every piece; costs nothing.
    void fullView();
    // A mouse press on the picture or the background, and its release: a short click is an
    // uncover step, a long one the full view.
    void startPress();
    void endPress();
    // Esc: the menu bar shows again.
    void showMenuBar();
    // ".": the room's screen black, or the game again. While it is black, every operation
    // the quiz master starts that would change what the room sees (an uncover step, the
    // full view, a click, the next picture, an award, its undo, a buzz, a judgement) only
    // brings the picture back, so nothing happens that the room does not see.
    void blackScreen();
    // A window shows the next picture: in sequence order it is worked out ahead from the
    // load on, not only from the full view on.
    void showNextPictureAhead(bool wanted);

    // The next-picture step through the folder of the current picture: in sequence,
    // wrapping from the last picture to the first, or at random among those not shown yet.
    void nextPicture();
    // The picture dialog; a confirmed choice is loaded.
    void pictureDialog();
    // Loads one picture file as the new current picture: a new round, the path remembered
    // and recorded, the picture decoded and fitted, and covered afresh.
    void BildLadenNachGbmp(const QString& path);
    enum class AwardedPictures { Kept, Forgotten };
    // The folder choice (the settings window's "OK", and after every picture was shown): the
    // current path becomes the placeholder inside the chosen folder; nothing is loaded. The
    // menu's folder choice also forgets which pictures were awarded.
    void chooseFolder(AwardedPictures awarded = AwardedPictures::Kept);
    // The settings window's "clear the shown pictures": the shown list, round and scores.
    void forgetShownPictures();
    // The settings window has closed: the picture choice while no picture is known.
    void settingsClosed();

    // A box of the cut-out window clicked by the user: its piece opens or closes.
    void cutOutBoxClicked(int index, bool ticked);
    // Saves the scene as it shows now under a name the user confirms.
    void saveCutOut();
    // A caption was written: the scene is composed again to show it.
    void captionChanged();

    // Gives group 1..10 the points on offer, once per picture, with the group's chord. Once
    // given, nobody buzzes for the picture any more.
    void award(int group);

    // Contract with every buzzer input: group 1..10 is A..J, and `when` is the input event's
    // own time, converted to the steady clock by the input that saw it; buzzes are put in
    // order by `when`, not by the order they arrive in.
    void buzz(int group, std::chrono::steady_clock::time_point when);
    // Backspace, "Falsch": the group with the turn is locked out for this picture and gets a
    // row of 0 points in the record; the next buzz in time order has the turn, or the buzzers
    // are armed again.
    void judgeWrong();
    // "Richtig": the full view, then the award of the group with the turn, as Enter and its
    // letter give it.
    void judgeRight();
    // Lets the user type a new score for group 1..10.
    void correctScore(int group);
    // Takes back the last award of the current picture; false (and no notice) when there
    // is none, false too when it only brought the picture back. The buzzes are then as before the
    // award: a group whose buzz it judged right awaits judgement again.
    bool undoAward();
    // After a Yes: full view, black picture area, round 0, fields blank, scores "-".
    void newGame();
    // Group count 0, scores gone, one uncover step.
    void playWithoutGroups();
    // Hides the points and round fields from now on.
    void hidePointsAndRound();
    // The group buttons and score fields exist (the main window's first paint): they show
    // as the settings say.
    void refreshGroupFields();
    // The save dialog for the record as a spreadsheet file, then the file.
    void exportScores();
    // The same for a game of an earlier run that the journal folder keeps, chosen from a
    // list.
    void exportKeptScores();

    enum class Refit { OnOtherScreen, Always };
    // Fits the picture again and composes the scene under the same cover when the main
    // window is on another screen (or one of another size or pixel ratio) or its picture
    // area has another size than the picture was fitted for, or always; true when the screen
    // was another one. Before the first picture the screen is only noted.
    bool followScreen(Refit when = Refit::OnOtherScreen);

    // Settings take effect when they are next read; a change tells no one.
    void changeSettings(const std::function<void(GameSettings&)>& change);
    // The settings file into the settings; what cannot be read keeps its default, and an
    // error reading it is shown.
    void readSettingsFile();
    // The settings into the settings file, when there is one; a failure is shown once per
    // run (the settings window's OK writes them too, and so does the end).
    void writeSettingsFile();

    // The journal of this run in the folder, after the game of the last run has been
    // offered for resuming when that run did not end cleanly (its journal has no end
    // record). From here on every change of the state is journaled before it shows. True
    // when the old game was resumed.
    bool startJournal(const QString& folder);
    // The question alone, before anything of this run shows: true on "Ja", and
    // startJournal() then resumes that game without asking again. offeredPlace() says
    // where its main window stood, so it can stand there again before the game shows.
    bool offerResume(const QString& folder);
    WindowPlace offeredPlace() const;
    // The main window stands on another screen, or entered or left full screen.
    void noteWindowPlace(bool fullScreen);
    // Journals this run into that file from now on, beginning with the whole state.
    void beginJournal(const QString& path);
    // The game as a journal left it: every part of the state, the picture loaded again and
    // the scene composed exactly as it showed.
    void resume(const JournalLine::Fields& fields);
    // The clean end: the journal gets its end record, and nothing more is journaled.
    void finishJournal();
    // The journal of this run; null before startJournal().
    const Journal* journal() const { return m_journal.journal(); }

signals:
    // The state has changed: windows show it again.
    void changed();
    // The settings window is asked to close; see requestSettingsClose().
    void settingsCloseRequested();

private:
    friend class GameTestAccess;

    // Sends changed() when the outermost operation ends; operations that call other
    // operations send one notice for all.
    class Operation {
    public:
        explicit Operation(Game& game);
        ~Operation();
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;
        // The operation changed nothing: no notice for it.
        void nothingChanged() { m_quiet = true; }

    private:
        Game& m_game;
        int m_exceptions;
        bool m_quiet = false;
    };
    void notifyChanged();
    // The black screen's rule for an operation that would change what the room sees: true
    // when the screen was black and the picture is back, and the operation does nothing
    // else. An operation run by another one is part of that one and never stopped.
    bool broughtPictureBack();
    // Has the next picture prepared in the background when the next step may come: once
    // nothing is left covered (from then on the generator does not change until the step),
    // and in sequence order, while a window shows it, from the load on. Runs as each
    // outermost operation ends.
    void prepareAhead();

    // Composes the whole scene anew from the picture: covers, the cut-out window's boxes
    // (with sync; a box that changes composes the scene again at once, without sync, before
    // this composition goes on), interference squares, the points field and, once nothing
    // is covered or captions show at once, the full-view mark and the caption.
    void ComposeScene(bool sync);
    // Covers the picture afresh with one random sector open, and composes the scene.
    void ResetReveal();
    // A box of the cut-out window changed, by the user or by a composition.
    void CheckBox1Click(int index);
    // The settings window closes at once when it is not showing, after the running handler
    // when it is shown modally; without a window the close runs at once.
    void requestSettingsClose();
    void layOutAgain();
    // The last composition once more, from where it began, over the state as it is: the
    // same scene, at the picture's present size; everything else stays as it was.
    void composeLastAgain();

    Platform& m_platform;
    AnnouncingPlatform m_announcing{m_platform, [this] { notifyChanged(); }};
    Random& m_random;

    GameState m_state;
    PressTimer m_pressTimer{m_platform};

    Scene m_scene{m_state.picture, m_state.settings, m_random, m_state.sceneFill};
    CaptionPainter m_captions{m_scene, m_state.settings, m_state.picture};
    Reveal m_reveal{m_state.revealState, m_state.tips,  m_state.scoreboard,
                    m_state.settings,    m_state.tiles, m_random};
    PictureLoader m_loader{m_state.picture, m_state.settings, m_state.window, m_announcing};
    PictureNavigator m_navigator{m_state.settings, m_state.shownList, m_random, m_announcing};
    ScoringRules m_scoring{m_state.scoreboard, m_state.record, m_announcing, m_state.revealState,
                           m_state.settings};
    ScoreExport m_export{m_announcing, m_state.record, m_state.scoreboard, m_state.settings};
    CutOutExport m_cutOut{m_announcing, m_state.tiles, m_state.settings, m_scene};
    BuzzRound m_buzzRound{m_state.buzzes, m_state.revealState, m_state.scoreboard,
                          m_state.settings};
    BuzzTone m_buzzTone{m_platform};
    KeptScoreExport m_keptExport{m_announcing};

    GameJournal m_journal{m_platform, m_state, m_random};
    int m_composing = 0; // compositions running, the inner ones included
    // The settings last reported as not saved, while they could not be saved.
    std::optional<QStringList> m_unsavedSettingsReported;

    // Last, so its thread ends before anything else goes.
    NextPicturePreparer m_preparer;
    bool m_preparesAhead = true; // off only in tests, for the game to compare with
    bool m_nextPictureShown = false;

    QString m_settingsFilePath;
    QString m_demoFolder;
    int m_operations = 0; // operations running, the inner ones included
};
