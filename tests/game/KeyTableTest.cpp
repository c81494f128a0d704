#include "game/KeyTable.h"
#include "FakePlatform.h"
#include "GameTestAccess.h"
#include "ScratchFolder.h"
#include "SeededGame.h"
#include "game/Game.h"
#include "game/Unit1.h"
#include "presenter/PresenterWindow.h"
#include "scoring/StandingsBoard.h"

#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <memory>

namespace {

using Window = KeyTable::Window;

// A game of three groups with the first of two pictures loaded under a fresh cover, and
// "Ja" ready for any question.
struct KeyGame : SeededGame {
    KeyGame() : SeededGame(3)
    {
        folder.addPicture(QStringLiteral("a.bmp"));
        folder.addPicture(QStringLiteral("b.bmp"));
        parts(game).settings.GroupCount = 3;
        parts(game).settings.PictureOrder = 1;
        game.BildLadenNachGbmp(folder.pathOf(QStringLiteral("a.bmp")));
        parts(game).scoreboard.RefreshGroupFields();
        parts(game).tips.StartTipVisible = false;
        platform.yesNoAnswers = {true, true};
    }

    ScratchFolder folder;
};

// What a key can change: the game's state, and what the windows show or ask for.
struct Seen {
    int covered = 0;
    bool fullView = false;
    std::vector<int> order;
    std::array<bool, Groups::Count + 1> lockedOut{};
    std::array<int, Groups::Count + 1> scores{};
    bool menuBar = false;
    bool presenter = false;
    bool standings = false;
    bool fullScreen = false;
    bool blackScreen = false;
};

Seen seeGame(const Game& game)
{
    Seen seen;
    for (auto c : game.revealState().Covered)
        seen.covered += c;
    seen.fullView = game.revealState().FullView;
    for (const BuzzState::Buzz& b : game.buzzes().order)
        seen.order.push_back(b.group);
    seen.lockedOut = game.buzzes().lockedOut;
    seen.scores = game.scoreboard().Scores;
    seen.menuBar = game.tips().MenuBarVisible;
    return seen;
}

// The changes from one sight to the next in words, so that a failing row reads clearly.
QStringList changes(const Seen& before, const Seen& after)
{
    QStringList words;
    if (after.covered < before.covered && !after.fullView)
        words << QStringLiteral("uncover");
    if (after.fullView && !before.fullView)
        words << QStringLiteral("full view");
    for (std::size_t i = before.order.size(); i < after.order.size(); ++i)
        words << QStringLiteral("buzz %1").arg(after.order[i]);
    for (int g = 1; g <= Groups::Count; ++g) {
        if (after.lockedOut[g] && !before.lockedOut[g])
            words << QStringLiteral("wrong %1").arg(g);
        if (after.scores[g] > before.scores[g])
            words << QStringLiteral("award %1").arg(g);
        if (after.scores[g] < before.scores[g])
            words << QStringLiteral("undo %1").arg(g);
    }
    if (after.menuBar && !before.menuBar)
        words << QStringLiteral("menu bar");
    if (after.presenter != before.presenter)
        words << QStringLiteral("presenter");
    if (after.standings != before.standings)
        words << QStringLiteral("standings");
    if (after.fullScreen != before.fullScreen)
        words << QStringLiteral("full screen");
    if (after.blackScreen != before.blackScreen)
        words << QStringLiteral("black screen");
    return words;
}

// One window over the game, fed one key: first its release alone, then its press, then its
// release, each seen on its own.
class Stage : public KeyGame {
public:
    virtual ~Stage() = default;
    virtual QWidget* target() = 0;
    virtual Seen see() = 0;

    struct Steps {
        QStringList loneRelease, press, release;
    };
    Steps type(int key, Qt::KeyboardModifiers modifiers)
    {
        Steps steps;
        Seen before = see();
        QTest::keyRelease(target(), Qt::Key(key), modifiers);
        Seen after = see();
        steps.loneRelease = changes(before, after);
        before = after;
        QTest::keyPress(target(), Qt::Key(key), modifiers);
        after = see();
        steps.press = changes(before, after);
        before = after;
        QTest::keyRelease(target(), Qt::Key(key), modifiers);
        steps.release = changes(before, see());
        return steps;
    }
};

class MainStage : public Stage {
public:
    MainStage()
    {
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        EXPECT_TRUE(QTest::qWaitFor([this] { return window.GroupButton(1) != nullptr; }));
    }
    QWidget* target() override { return &window; }
    Seen see() override
    {
        Seen seen = seeGame(game);
        seen.presenter = window.presenterWindow() && window.presenterWindow()->isVisible();
        seen.standings = window.standingsBoard()->isVisible();
        seen.fullScreen = window.windowState() & Qt::WindowFullScreen;
        seen.blackScreen = window.showsBlackScreen();
        return seen;
    }

    TForm1 window{game};
};

class PresenterStage : public Stage {
public:
    PresenterStage()
    {
        QObject::connect(&presenter, &PresenterWindow::standingsRequested,
                         [this] { standings = !standings; });
        QObject::connect(&presenter, &PresenterWindow::fullScreenRequested,
                         [this] { fullScreen = !fullScreen; });
        presenter.toggle(QRect(0, 0, 657, 400));
        presenter.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&presenter));
    }
    QWidget* target() override { return &presenter; }
    Seen see() override
    {
        Seen seen = seeGame(game);
        // Closing itself is what F2 does here.
        seen.presenter = !presenter.isVisible();
        seen.standings = standings;
        seen.fullScreen = fullScreen;
        seen.blackScreen = game.state().blackScreen;
        return seen;
    }

    PresenterWindow presenter{game};
    bool standings = false, fullScreen = false;
};

std::unique_ptr<Stage> stageFor(Window window)
{
    if (window == Window::Main)
        return std::make_unique<MainStage>();
    return std::make_unique<PresenterStage>();
}

enum class On { Press, Release };

// What a key does in one window, and whether on its press or on its release.
struct Does {
    QStringList changes;
    On on = On::Press;
};

struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    std::function<void(Game&)> before;
    Does main;
    Does presenter;
};

void nothing(Game&) {}

void buzzB(Game& game)
{
    game.buzz(2, std::chrono::steady_clock::now());
}

void fullView(Game& game)
{
    game.fullView();
}

void awardB(Game& game)
{
    game.fullView();
    game.award(2);
}

// Types each case's key into the main window and into the quiz master's window, each time
// on a fresh stage prepared by the case and then by prepare, and checks what it did.
template <std::size_t N>
void typeEachInBothWindows(const KeyCase (&cases)[N], const std::function<void(Game&)>& prepare)
{
    for (const KeyCase& c : cases) {
        for (const Window window : {Window::Main, Window::Presenter}) {
            const bool main = window == Window::Main;
            SCOPED_TRACE(testing::Message() << c.name << " in the "
                                            << (main ? "main window" : "quiz master's window"));
            const std::unique_ptr<Stage> stage = stageFor(window);
            c.before(stage->game);
            prepare(stage->game);
            const Stage::Steps steps = stage->type(c.key, c.modifiers);
            const Does& does = main ? c.main : c.presenter;
            EXPECT_EQ(steps.loneRelease, QStringList());
            EXPECT_EQ(steps.press, does.on == On::Press ? does.changes : QStringList());
            EXPECT_EQ(steps.release, does.on == On::Release ? does.changes : QStringList());
        }
    }
}

// Each key of the table, typed into the main window and into the quiz master's window:
// what it does there, and whether on the press or on the release. A release whose press
// did not reach the window does nothing in either.
TEST(KeyTable, EachKeyInBothWindows)
{
    using L = QStringList;
    const auto hideMenuBar = [](Game& game) { parts(game).tips.MenuBarVisible = false; };
    const KeyCase cases[] = {
        {"Space", Qt::Key_Space, {}, nothing, {L{"uncover"}}, {L{"uncover"}}},
        {"Page Down", Qt::Key_PageDown, {}, nothing, {L{"uncover"}}, {L{"uncover"}}},
        {"Right", Qt::Key_Right, {}, nothing, {L{"uncover"}}, {L{"uncover"}}},
        {"Down", Qt::Key_Down, {}, nothing, {L{"uncover"}}, {L{"uncover"}}},
        {"Page Up", Qt::Key_PageUp, {}, nothing, {}, {}},
        {"Left", Qt::Key_Left, {}, nothing, {}, {}},
        {"Return", Qt::Key_Return, {}, nothing, {L{"full view"}}, {L{"full view"}}},
        {"keypad Enter",
         Qt::Key_Enter,
         Qt::KeypadModifier,
         nothing,
         {L{"full view"}},
         {L{"full view"}}},
        {"Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, awardB, {L{"undo 2"}}, {L{"undo 2"}}},
        {"F2", Qt::Key_F2, {}, nothing, {L{"presenter"}}, {L{"presenter"}}},
        {"F3", Qt::Key_F3, {}, nothing, {L{"standings"}}, {L{"standings"}}},
        {"F11", Qt::Key_F11, {}, nothing, {L{"full screen"}}, {L{"full screen"}}},
        {"F5", Qt::Key_F5, {}, nothing, {L{"full screen"}}, {L{"full screen"}}},
        {".", Qt::Key_Period, {}, nothing, {L{"black screen"}, On::Release}, {L{"black screen"}}},
        {"Esc", Qt::Key_Escape, {}, hideMenuBar, {L{"menu bar"}, On::Release}, {}},
        {"3", Qt::Key_3, {}, nothing, {L{"buzz 3"}}, {L{"buzz 3"}}},
        {"keypad 1", Qt::Key_1, Qt::KeypadModifier, nothing, {L{"buzz 1"}}, {L{"buzz 1"}}},
        {"4: group D is not playing", Qt::Key_4, {}, nothing, {}, {}},
        {"Backspace",
         Qt::Key_Backspace,
         {},
         buzzB,
         {L{"wrong 2"}, On::Release},
         {L{"wrong 2"}, On::Release}},
        {"C", Qt::Key_C, {}, fullView, {L{"award 3"}, On::Release}, {L{"award 3"}, On::Release}},
        {"D: group D is not playing", Qt::Key_D, {}, fullView, {}, {}},
    };
    typeEachInBothWindows(cases, nothing);
}

// While the room's screen is black, a key that would change what the room sees brings the
// picture back and does nothing else over its whole stroke (Enter acts on its press and on
// its release in the main window), in either window; the standings still come and go, and
// the black screen stays for them.
TEST(KeyTable, KeysDuringTheBlackScreenOnlyBringThePictureBack)
{
    using L = QStringList;
    const KeyCase cases[] = {
        {"Space", Qt::Key_Space, {}, nothing, {L{"black screen"}}, {L{"black screen"}}},
        {"Page Down", Qt::Key_PageDown, {}, nothing, {L{"black screen"}}, {L{"black screen"}}},
        {"Return", Qt::Key_Return, {}, nothing, {L{"black screen"}}, {L{"black screen"}}},
        {"keypad Enter",
         Qt::Key_Enter,
         Qt::KeypadModifier,
         nothing,
         {L{"black screen"}},
         {L{"black screen"}}},
        {"Ctrl+Z",
         Qt::Key_Z,
         Qt::ControlModifier,
         awardB,
         {L{"black screen"}},
         {L{"black screen"}}},
        {"3", Qt::Key_3, {}, nothing, {L{"black screen"}}, {L{"black screen"}}},
        {"Backspace",
         Qt::Key_Backspace,
         {},
         buzzB,
         {L{"black screen"}, On::Release},
         {L{"black screen"}, On::Release}},
        {"C",
         Qt::Key_C,
         {},
         fullView,
         {L{"black screen"}, On::Release},
         {L{"black screen"}, On::Release}},
        {"F3", Qt::Key_F3, {}, nothing, {L{"standings"}}, {L{"standings"}}},
    };
    typeEachInBothWindows(cases, [](Game& game) { game.blackScreen(); });
}

// The table itself: no key runs two operations in one window on the same trigger, and the
// standings board is hidden by the keys that show or leave it and by Space.
TEST(KeyTable, EachKeyHasOneOperationPerWindowAndTrigger)
{
    for (const Window window : {Window::Main, Window::Presenter}) {
        for (const KeyTable::Trigger trigger :
             {KeyTable::Shortcut, KeyTable::Press, KeyTable::Release}) {
            std::map<int, int> rows;
            for (const KeyTable::Row& row : KeyTable::Rows()) {
                const unsigned flags = window == Window::Main ? row.main : row.presenter;
                if (!(flags & trigger))
                    continue;
                for (const QKeySequence& keys : row.keys)
                    EXPECT_EQ(++rows[keys[0].toCombined()], 1) << keys.toString().toStdString();
            }
        }
    }
    for (const int key : {Qt::Key_F3, Qt::Key_Escape, Qt::Key_Space})
        EXPECT_TRUE(KeyTable::HidesStandings(key)) << key;
    for (const int key : {Qt::Key_PageDown, Qt::Key_Return, Qt::Key_A, Qt::Key_1})
        EXPECT_FALSE(KeyTable::HidesStandings(key)) << key;
}

} // namespace
