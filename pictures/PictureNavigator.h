#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Platform;
class Random;
class ShownList;
struct GameSettings;

// Chooses which picture comes next, and asks the user for a single picture or the picture
// folder. The folder is always the folder part of the current picture path.
class PictureNavigator {
public:
    PictureNavigator(const GameSettings& settings, const ShownList& shownList, Random& random,
                     Platform& platform)
        : m_settings(settings), m_shownList(shownList), m_random(random), m_platform(platform)
    {
    }

    // Where the next-picture step goes.
    struct Next {
        enum class Kind {
            Picture,       // load path
            AskForPicture, // no picture known yet, or none in the folder (after a message)
            AllShown,      // every picture of the folder was shown (after a message)
            Nothing,       // the current path names no folder
        };
        Kind kind = Kind::Nothing;
        QString path;
    };
    // The next picture of the current picture's folder: in sequence, wrapping from the last
    // picture to the first, or at random among those not shown yet.
    Next ChooseNext();
    // The picture dialog in the current picture's folder; the chosen file, or nothing.
    std::optional<QString> AskForPicture(const QString& currentPath);
    // The folder dialog from startFolder; the chosen folder, startFolder itself when the
    // dialog could not be used (after a message), or nothing when it was cancelled.
    std::optional<QString> AskForFolder(const QString& startFolder);
    // A random position among the pictures of the list not yet shown, or -1 after telling
    // the user that all have been shown.
    int PickUnshownPicture(const QStringList& list);
    // The picture the next-picture step would load from currentPath by the same rule, drawn
    // from the generator given (a copy), with no message or dialog and touching no state, so
    // on any thread; empty when the step would load nothing.
    static QString PredictNext(const QString& currentPath, bool atRandom, const ShownList& shown,
                               Random generator);
    // The picture the next-picture step would load in sequence order, without loading it;
    // empty without a folder or without pictures in it.
    QString NextInSequence() const;
    // Position in list of the picture after path in sequence order: the one after it, the
    // first after the last, and the first for a path not in the list.
    static qsizetype SequencePosition(const QString& path, const QStringList& list);

private:
    // A random position among the pictures of the list that shown does not hold, or -1.
    static int UnshownPosition(const QStringList& list, const ShownList& shown, Random& random);

    const GameSettings& m_settings;
    const ShownList& m_shownList;
    Random& m_random;
    Platform& m_platform;
};
