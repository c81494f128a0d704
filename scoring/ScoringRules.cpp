#include "scoring/ScoringRules.h"

#include "game/Game.h"
#include "scoring/Wavton.h"

#include <limits>
#include <stdexcept>

namespace {

const QString CorrectionHint = QStringLiteral(
    "Hinweis: Falls Sie versehentlich der falschen Gruppe die Punkt zuteilen,\r         "
    "können Sie den Punktestand durch Klicken auf die entsprechende Anzeige ändern.");

} // namespace

const QString ScoringRules::NotYetFullView =
    QStringLiteral("Punkte können erst bei Vollbild verteilt werden.\rZeigen Sie zuerst durch "
                   "Betätigen der Entertaste oder Eingabetaste das Vollbild\r\r") +
    CorrectionHint;
const QString ScoringRules::AlreadyAwarded =
    QStringLiteral("Punkte wurden schon verteilt!\r\r") + CorrectionHint;
const QString ScoringRules::NewGameQuestion =
    QStringLiteral("Soll wirklich ein neues Spiel begonnen werden\rund dabei alle bisher "
                   "ermittelten Punkte gelöscht werden?");

void ScoringRules::AwardGroup(int group)
{
    if (!m_game.revealState.FullView) {
        m_game.platform.showMessage(NotYetFullView);
        return;
    }
    Scoreboard& board = m_game.scoreboard;
    if (group < 1 || group > Scoreboard::MaxGroups || !board.ButtonVisible[group])
        return;

    const Wavton::Chord chord = Wavton::GroupChord(group);
    Wavton(m_game.platform).PlayChord(10, chord[0], chord[1], chord[2], chord[3]);

    const bool fieldWasVisible = board.ScoreVisible[group];
    board.ShowGroupScore(group);
    m_game.notifyChanged();
    const QString& path = m_game.settings.CurrentPicturePath;
    if (!path.isEmpty() && board.AwardedPictures.contains(path, Qt::CaseSensitive)) {
        m_game.platform.showMessage(AlreadyAwarded);
        return;
    }
    const int points = board.OfferedPoints();
    const long long sum = static_cast<long long>(board.Scores[group]) + points;
    if (sum > std::numeric_limits<int>::max())
        throw std::overflow_error("Integer-Überlauf: die Punktzahl der Gruppe ist zu groß");
    board.LastAward = Scoreboard::Award{group, points, path, fieldWasVisible};
    board.PictureAwardGroup = group;
    board.Scores[group] = static_cast<int>(sum);
    board.ShowGroupScore(group);
    board.AwardedPictures += path;
    m_game.record.award(board.Round, path, group, points);
    m_game.notifyChanged();
}

void ScoringRules::CorrectScore(int group)
{
    Scoreboard& board = m_game.scoreboard;
    const std::optional<QString> entered = m_game.platform.inputText(
        QStringLiteral("Korrektur"), QStringLiteral("Sie können die Punktezahl nun ändern"),
        board.ScoreTexts[group]);
    // Digits beyond the 32-bit range throw from the conversion before anything is stored,
    // so the score keeps its previous value and the field its text.
    if (entered) {
        const int before = board.Scores[group];
        board.Scores[group] = Scoreboard::DigitsToNumber(*entered);
        // Taking the award back after a hand-made score would subtract from the wrong base.
        board.LastAward.reset();
        if (board.Scores[group] != before)
            m_game.record.correct(board.Round, group, board.Scores[group] - before);
    }
    board.ShowGroupScore(group);
    m_game.notifyChanged();
}

void ScoringRules::NewGame()
{
    if (!m_game.platform.askYesNo(NewGameQuestion))
        return;
    m_game.reveal.fullView();

    // A black rectangle up to the screen's size covers the whole scene.
    m_game.scene.PaintBlack();

    Scoreboard& board = m_game.scoreboard;
    board.Round = 0;
    board.RoundVisible = false;
    board.RoundText.clear();
    board.PointsText.clear();
    m_game.shownList.clear();
    board.ClearAwardedPictures();
    m_game.record.newGame();
    for (int i = 1; i <= Scoreboard::MaxGroups; ++i) {
        board.Scores[i] = 0;
        board.ScoreTexts[i] = QStringLiteral("-");
    }
    m_game.notifyChanged();
}

bool ScoringRules::UndoLastAward()
{
    Scoreboard& board = m_game.scoreboard;
    if (!board.LastAward)
        return false;
    const Scoreboard::Award award = *board.LastAward;
    board.forgetPictureAward();
    board.Scores[award.group] -= award.points;
    board.ShowGroupScore(award.group);
    board.ScoreVisible[award.group] = award.fieldWasVisible;
    // The award appended its path last; no other award of this picture can have followed.
    if (board.AwardedPictures.endsWith(award.path))
        board.AwardedPictures.chop(award.path.size());
    m_game.record.takeBackLastAward();
    m_game.notifyChanged();
    return true;
}

void ScoringRules::PlayWithoutGroups()
{
    m_game.settings.GroupCount = 0;
    Scoreboard& board = m_game.scoreboard;
    board.forgetPictureAward();
    for (int i = 1; i <= Scoreboard::MaxGroups; ++i) {
        // The record sees the lost scores as corrections to 0.
        if (board.Scores[i] != 0)
            m_game.record.correct(board.Round, i, -board.Scores[i]);
        board.Scores[i] = 0;
        board.ScoreTexts[i].clear();
    }
    m_game.reveal.uncoverStep();
    board.RefreshGroupFields();
    m_game.notifyChanged();
}

void ScoringRules::HidePointsAndRound()
{
    m_game.settings.ShowPoints = 1;
    m_game.scoreboard.PointsVisible = false;
    m_game.scoreboard.RoundVisible = false;
    m_game.notifyChanged();
}
