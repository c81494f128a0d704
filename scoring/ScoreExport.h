#pragma once

#include <QDate>
#include <QString>

class GameRecord;
class Platform;
class Scoreboard;
struct GameSettings;

// Saves the game's record as a spreadsheet file chosen in a save dialog, all or nothing.
class ScoreExport {
public:
    static const QString Filter;

    ScoreExport(Platform& platform, const GameRecord& record, const Scoreboard& scoreboard,
                const GameSettings& settings)
        : m_platform(platform), m_record(record), m_scoreboard(scoreboard), m_settings(settings)
    {
    }

    // The save dialog in the picture folder with today's proposed name, a question before an
    // existing file is replaced (No: the dialog again), then the file; a
    // failure is reported in a message and leaves any earlier file as it was.
    void ExportScores();
    // The same with the name proposed for the day the game was played.
    void ExportScores(const QDate& playedOn);
    // The last group with a column: the last visible one, or a later one the record names.
    int LastGroupColumn() const;

private:
    Platform& m_platform;
    const GameRecord& m_record;
    const Scoreboard& m_scoreboard;
    const GameSettings& m_settings;
};
