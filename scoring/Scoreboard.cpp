/*
 * Keeps the scoreboard's texts and visibility in step with its numbers and the settings. NextRound
 * sets the numbers of a new round but leaves the points text to UpdatePointsField. OfferedPoints
 * reads that text, not RemainingPoints, so the text must be updated before an award.
 */
#include "scoring/Scoreboard.h"

#include "settings/GameSettings.h"

#include <stdexcept>

Scoreboard::Scoreboard(const GameSettings& settings) : m_settings(settings)
{
    ScoreTexts.fill(QStringLiteral("0"));
}

// " Punkte: 12" gives 12, and a text without digits gives 0. Digits too large for an int throw
// std::runtime_error.
int Scoreboard::DigitsToNumber(const QString& text)
{
    QString digits;
    for (QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    if (digits.isEmpty())
        return 0;
    bool ok = false;
    const int value = digits.toInt(&ok);
    if (!ok)
        throw std::runtime_error(
            QStringLiteral("'%1' ist kein gültiger Integerwert").arg(digits).toStdString());
    return value;
}

void Scoreboard::NextRound()
{
    ++Round;
    RemainingPoints = 16;
    RoundText = QString::number(Round) + QStringLiteral(". Runde");
    forgetPictureAward();
}

void Scoreboard::UpdatePointsField()
{
    PointsText = QStringLiteral(" Punkte: ") + QString::number(RemainingPoints);
    PointsVisible = RoundVisible = m_settings.showsPoints();
}

// A score of 0 hides its field but keeps its old text. The check of showsPoints comes last because
// it overrides what the loop has set.
void Scoreboard::RefreshGroupFields()
{
    for (int i = 1; i <= MaxGroups; ++i) {
        ButtonVisible[i] = i <= m_settings.GroupCount;
        if (Scores[i] <= 0)
            ScoreVisible[i] = false;
        else
            ShowGroupScore(i);
    }
    if (!m_settings.showsPoints()) {
        PointsVisible = RoundVisible = false;
        ScoreVisible.fill(false);
        ButtonVisible.fill(false);
    } else {
        PointsVisible = RoundVisible = true;
    }
}

void Scoreboard::ShowGroupScore(int group)
{
    ScoreTexts[group] =
        QString(Groups::Letter(group)) + QStringLiteral(": ") + QString::number(Scores[group]);
    ScoreVisible[group] = true;
}

void Scoreboard::ClearAwardedPictures()
{
    AwardedPictures.clear();
    forgetPictureAward();
}

// Leaves AwardedPictures alone, so pictures already awarded stay so; ClearAwardedPictures empties
// that list.
void Scoreboard::ClearScoresAndRound()
{
    forgetPictureAward();
    Round = 0;
    for (int i = 1; i <= MaxGroups; ++i) {
        Scores[i] = 0;
        ScoreTexts[i] = QStringLiteral("0");
    }
}

void Scoreboard::forgetPictureAward()
{
    LastAward.reset();
    PictureAwardGroup = 0;
}
