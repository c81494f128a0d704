#pragma once

class Game;

// Keeps the picture fitted and centred for the screen that holds the main window: when the
// window reaches another screen, or changes its size in and out of full screen, the picture
// is fitted anew and the scene composed again under the same cover. The round, the points,
// the reveal state, the random draws still to come and the fill colour of the covers stay
// as they were, so the game goes on exactly as it would have on the first screen.
class ScreenLayout {
public:
    explicit ScreenLayout(Game& game) : m_game(game) {}

    enum class Refit { OnOtherScreen, Always };
    // Lays the scene out again when the main window is on another screen (or one of
    // another size or pixel ratio) than the picture was fitted for, or always; true when
    // the screen was another one. Before the first picture nothing has been fitted: the
    // screen is only noted.
    bool FollowWindowScreen(Refit when = Refit::OnOtherScreen);

private:
    void LayOutAgain();

    Game& m_game;
};
