#include "game/Game.h"

Game::Game(Platform& platformLayer, Random& generator) : platform(platformLayer), random(generator)
{
    tiles.setChangeHandler([this](int index) { CheckBox1Click(index); });
    requestSettingsClose = [this] { settingsWindowClosed(); };
}

void Game::CheckBox1Click(int index)
{
    revealState.Covered[index] = tiles.isTicked(index) ? 0 : 1;
    scene.ComposeScene(false);
}

void Game::settingsWindowClosed()
{
    if (settings.CurrentPicturePath.isEmpty())
        navigator.BBildladenClick();
}

void Game::addChangeListener(std::function<void()> listener)
{
    m_listeners.push_back(std::move(listener));
}

void Game::notifyChanged()
{
    for (const auto& listener : m_listeners)
        listener();
}
