#pragma once

#include "scoring/Groups.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

// What happened to the groups' points, picture by picture, for the results kept after a
// game: one row per round (its picture and the award, if any), and rows of their own for
// wrong answers, corrections and new games, in the order they happened. Held in memory for
// one run.
class GameRecord {
public:
    static constexpr int MaxGroups = Groups::Count;

    struct Row {
        // A wrong answer gives its group 0 points and leaves the scores as they are.
        enum class Kind { Round, Correction, NewGame, Wrong };
        Kind kind = Kind::Round;
        // The round counter when the row was made; 0 before the first picture of a game.
        int round = 0;
        // The picture's file name, without folder (rounds and wrong answers only).
        QString picture;
        // 1..10, or 0 for none (a round without award, a new game).
        int group = 0;
        // The points an award gave, or the change a correction made; none without award.
        std::optional<int> points;

        bool operator==(const Row&) const = default;
    };
    // Index 1..10, like the scoreboard's; index 0 unused. Wide enough for any sum of rows.
    using Scores = std::array<long long, MaxGroups + 1>;

    // A picture has been loaded as this round.
    void startRound(int round, const QString& picturePath);
    // The group got these points for the current picture. The round's row, if it has not
    // yet been awarded, moves to the end with the award, so rows stay in the order of events.
    void award(int round, const QString& picturePath, int group, int points);
    // The group answered wrong for the current picture: a row of its own with 0 points.
    void wrongAnswer(int round, const QString& picturePath, int group);
    // The group's score was changed by this much.
    void correct(int round, int group, int change);
    // All scores went back to 0 and the rounds count from 1 again.
    void newGame();
    // Undo of an award: the last awarded round becomes a round without award. False when
    // no row holds an award.
    bool takeBackLastAward();

    const std::vector<Row>& rows() const { return m_rows; }
    // The rows of a game resumed after a crash.
    void restoreRows(std::vector<Row> rows) { m_rows = std::move(rows); }
    // The groups' scores after each row, replayed from the first row: an award and a
    // correction add their points, a new game sets all to 0.
    std::vector<Scores> runningScores() const;
    // The highest group any row names, 0 for none.
    int lastGroupNamed() const;

    bool operator==(const GameRecord&) const = default;

private:
    std::vector<Row> m_rows;
};
