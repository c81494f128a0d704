#pragma once

#include <QString>
#include <QStringList>

class Game;

// Chooses which picture comes next, and lets the user choose a single picture or the
// picture folder. The folder is always the folder part of the current picture path.
class PictureNavigator {
public:
    explicit PictureNavigator(Game& game) : m_game(game) {}

    // The next-picture step through the folder of the current picture: in sequence, wrapping
    // from the last picture to the first, or at random among those not shown yet.
    void UpDown1Click();
    // The picture dialog; a confirmed choice is loaded.
    void BBildladenClick();
    // The folder choice (the settings window's "OK"); sets the current path to the
    // placeholder inside the chosen folder, loads nothing.
    void chooseFolder();
    // A random position among the pictures of the list not yet shown, or -1 after telling
    // the user that all have been shown (memory emptied, folder choice offered).
    int PickUnshownPicture(const QStringList& list);
    // The picture the next-picture step would load in sequence order, without loading it;
    // empty without a folder or without pictures in it.
    QString NextInSequence() const;
    // Position in list of the picture after path in sequence order: the one after it, the
    // first after the last, and the first for a path not in the list.
    static qsizetype SequencePosition(const QString& path, const QStringList& list);

private:
    Game& m_game;
};
