#pragma once

#include <QString>

class Game;

// What the quiz master does with the groups' points: the award of the points on offer,
// the correction of a score, a new game and the two commands that hide fields. The
// windows call these and show the state; every change ends with Game::notifyChanged().
class ScoringRules {
public:
    static const QString NotYetFullView;
    static const QString AlreadyAwarded;
    static const QString NewGameQuestion;

    explicit ScoringRules(Game& game) : m_game(game) {}

    // Gives group 1..10 the points on offer, once per picture, with the group's chord.
    // Throws std::overflow_error when the new score would not fit 32 bits.
    void AwardGroup(int group);
    // Lets the user type a new score for group 1..10; only its digits count.
    void CorrectScore(int group);
    // Takes back the last award of the current picture: the group's score, its field and
    // the once-per-picture record, so the right group can be given the points. Does nothing
    // (returns false) after a new picture, a new game or a correction.
    bool UndoLastAward();
    // After a Yes: full view, black picture area, round 0, fields blank, scores "-".
    void NewGame();
    // Group count 0, scores gone, one uncover step.
    void PlayWithoutGroups();
    // Hides the points and round fields from now on.
    void HidePointsAndRound();

private:
    Game& m_game;
};
