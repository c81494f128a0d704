#pragma once

#include "scoring/ScoreboardValues.h"

#include <QString>

struct GameSettings;

// The groups' scores, the points on offer, the round counter and the pictures already
// awarded, together with the texts and visibility of the fields that show them (its values,
// ScoreboardValues), and the rules that keep those fields as the settings say. The main
// window mirrors the field values.
class Scoreboard : public ScoreboardValues {
public:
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

    // Two boards are equal by their values, whichever settings each reads.
    bool operator==(const Scoreboard& other) const
    {
        return static_cast<const ScoreboardValues&>(*this) == other;
    }

private:
    const GameSettings& m_settings;
};
