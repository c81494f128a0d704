#pragma once

#include "scoring/Groups.h"

#include <QString>

#include <array>
#include <optional>

// The values of the scoreboard (see Scoreboard), apart from the settings it reads: what two
// boards are compared by.
struct ScoreboardValues {
    static constexpr int MaxGroups = Groups::Count;

    std::array<int, MaxGroups + 1> Scores{}; // index 1..10
    int RemainingPoints = 16;
    int Round = 0;
    QString AwardedPictures;

    // The last award of the current picture, as far as it can still be taken back: what it
    // added and what it appended, and whether the group's field showed before it.
    struct Award {
        int group = 0;
        int points = 0;
        QString path;
        bool fieldWasVisible = false;
        bool operator==(const Award&) const = default;
    };
    std::optional<Award> LastAward;
    // The group given the current picture's points, 0 for none; kept after a correction,
    // which only ends the chance to take the award back.
    int PictureAwardGroup = 0;

    QString PointsText = QStringLiteral(" Punkte:"); // Panel2
    QString RoundText = QStringLiteral("Runde");     // Panel3
    bool PointsVisible = false;
    bool RoundVisible = false;
    std::array<QString, MaxGroups + 1> ScoreTexts{};
    std::array<bool, MaxGroups + 1> ScoreVisible{};
    std::array<bool, MaxGroups + 1> ButtonVisible{};

    bool operator==(const ScoreboardValues&) const = default;
};
