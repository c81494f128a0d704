#pragma once

#include <QString>

class GameRecord;
class Platform;
class Scoreboard;
struct GameSettings;
struct RevealState;

// What the quiz master does with the groups' points: the award of the points on offer,
// the correction of a score, its undo, and what a new game and a game without groups do
// to the scores.
class ScoringRules {
public:
    static const QString NotYetFullView;
    static const QString AlreadyAwarded;
    static const QString NewGameQuestion;

    ScoringRules(Scoreboard& scoreboard, GameRecord& record, Platform& platform,
                 const RevealState& revealState, const GameSettings& settings)
        : m_board(scoreboard), m_record(record), m_platform(platform), m_revealState(revealState),
          m_settings(settings)
    {
    }

    // Gives group 1..10 the points on offer, once per picture, with the group's chord.
    // Throws std::overflow_error when the new score would not fit 32 bits. True when the
    // points were given.
    bool AwardGroup(int group);
    // Lets the user type a new score for group 1..10; only its digits count.
    void CorrectScore(int group);
    // Takes back the last award of the current picture: the group's score, its field and
    // the once-per-picture record, so the right group can be given the points. Does nothing
    // (returns false) after a new picture, a new game or a correction.
    bool UndoLastAward();
    // Asks whether a new game is to begin; true for Yes.
    bool ConfirmNewGame();
    // The scores of a new game: round 0, round and points fields blank, scores "-", no
    // picture awarded; the record starts a new game.
    void ClearForNewGame();
    // Every score gone, as the record sees it: corrections to 0.
    void ForgetAllScores();

private:
    Scoreboard& m_board;
    GameRecord& m_record;
    Platform& m_platform;
    const RevealState& m_revealState;
    const GameSettings& m_settings;
};
