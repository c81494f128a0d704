#pragma once

#include "captions/CaptionPainter.h"
#include "game/PressTimer.h"
#include "game/Reveal.h"
#include "game/RevealState.h"
#include "game/Scene.h"
#include "game/ScreenLayout.h"
#include "game/TipState.h"
#include "pictures/PictureLoader.h"
#include "pictures/PictureNavigator.h"
#include "pictures/PictureStore.h"
#include "pictures/ShownList.h"
#include "pictures/TileCheckBoxes.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "scoring/GameRecord.h"
#include "scoring/Scoreboard.h"
#include "settings/GameSettings.h"

#include <functional>
#include <vector>

// The game without its windows: the one owner of every piece of game state for the whole
// run, and the rules that work on it. Windows call these operations and show the state;
// they learn of changes through the change listeners.
class Game {
public:
    Game(Platform& platform, Random& random);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Platform& platform;
    Random& random;

    GameSettings settings;
    RevealState revealState;
    TipState tips;
    Scoreboard scoreboard{settings};
    GameRecord record;
    ShownList shownList;
    PictureStore picture;
    MainWindowMetrics window;
    TileCheckBoxes tiles;
    PressTimer pressTimer{platform};

    Scene scene{*this};
    CaptionPainter captions{*this};
    Reveal reveal{*this};
    PictureLoader loader{*this};
    PictureNavigator navigator{*this};
    ScreenLayout layout{*this};

    // The cut-out window's box handler: the box's new state becomes its piece's state.
    void CheckBox1Click(int index);

    void moveToNextPicture() { navigator.UpDown1Click(); }

    // The settings window takes a close request; it closes at once when it is not showing,
    // after the running handler when it is shown modally. Without a window (in tests) the
    // close runs at once.
    std::function<void()> requestSettingsClose;
    // The settings file read at start and written at the end; empty (in tests) means none.
    QString settingsFilePath;
    // Where the folder dialog starts while no picture folder is known (the demo pictures);
    // empty means the current folder.
    QString demoFolder;
    // What closing the settings window does: the picture choice while no picture is known.
    void settingsWindowClosed();

    // Windows register here to show the state again after a change.
    void addChangeListener(std::function<void()> listener);
    void notifyChanged();

private:
    std::vector<std::function<void()>> m_listeners;
};
