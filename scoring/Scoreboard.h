#pragma once

#include "scoring/Groups.h"

#include <QString>
#include <array>
#include <optional>

struct GameSettings;

// The groups' scores, the points on offer, the round counter and the pictures already
// awarded, together with the texts and visibility of the fields that show them. The main
// window mirrors the field values.
class Scoreboard {
public:
    static constexpr int MaxGroups = Groups::Count;

    explicit Scoreboard(const GameSettings& settings);

    // Reads a number back from a field text: all digits joined, everything else skipped.
    static int DigitsToNumber(const QString& text);

    void NextRound();
    void UpdatePointsField();
    void RefreshGroupFields();
    void ShowGroupScore(int group);
    void ClearAwardedPictures();
    void ClearScoresAndRound();
    // Forgets the award of the current picture: it is neither marked nor undoable any more.
    void forgetPictureAward();

    int OfferedPoints() const { return DigitsToNumber(PointsText); }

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

private:
    const GameSettings& m_settings;
};
