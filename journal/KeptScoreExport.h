#pragma once

#include <QString>

class Platform;

// Saves the record of a kept game, the journal of an earlier run, as that game would have
// saved it itself: a list of the kept games to choose one from, then the score export's
// own dialog, question before replacing and file.
class KeptScoreExport {
public:
    static const QString Caption;
    static const QString Prompt;
    static const QString NoKeptGames;

    explicit KeptScoreExport(Platform& platform) : m_platform(platform) {}

    // The kept games of the journal folder, all but the running one's; a message when there
    // is none.
    void ExportKeptScores(const QString& journalFolder, const QString& runningJournal);

private:
    Platform& m_platform;
};
