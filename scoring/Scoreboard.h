#pragma once

#include <QString>
#include <array>

struct GameSettings;

// The groups' scores, the points on offer, the round counter and the pictures already
// awarded, together with the texts and visibility of the fields that show them. The main
// window mirrors the field values.
class Scoreboard {
public:
    static constexpr int MaxGroups = 10;

    explicit Scoreboard(const GameSettings& settings);

    // Reads a number back from a field text: all digits joined, everything else skipped.
    static int DigitsToNumber(const QString& text);

    void NextRound();
    void UpdatePointsField();
    void RefreshGroupFields();
    void ShowGroupScore(int group);
    void ClearAwardedPictures() { AwardedPictures.clear(); }
    void ClearScoresAndRound();

    int OfferedPoints() const { return DigitsToNumber(PointsText); }
    static QChar groupLetter(int group) { return QChar(64 + group); }

    std::array<int, MaxGroups + 1> Scores{}; // index 1..10
    int RemainingPoints = 16;
    int Round = 0;
    QString AwardedPictures;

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
