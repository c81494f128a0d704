/*
 * Changes the scores on the quiz master's orders and reports each change to the game record.
 * AwardGroup leaves a LastAward on the board, and UndoLastAward uses it up. A correction, a new
 * game or forgetting all scores drops it, because the amount to subtract would no longer fit the
 * score. Refusals and questions go through the platform's dialogs.
 */
#include "scoring/ScoringRules.h"

#include "game/RevealState.h"
#include "platform/Platform.h"
#include "scoring/GameRecord.h"
#include "scoring/Scoreboard.h"
#include "scoring/Wavton.h"
#include "settings/GameSettings.h"

#include <limits>
#include <stdexcept>

namespace {

// Must stay defined above NotYetFullView and AlreadyAwarded: constants of one source file are
// initialised in order, and both are built from this text.
const QString CorrectionHint = QStringLiteral(
    "Hinweis: Falls Sie versehentlich der falschen Gruppe die Punkt zuteilen,\r         "
    "können Sie den Punktestand durch Klicken auf die entsprechende Anzeige ändern.");

const QString CorrectionPrompt =
    QStringLiteral("Sie können die Punktezahl nun ändern\r(die eingegebene Zahl ersetzt die "
                   "bisherige Punktzahl)");

// A score as the correction takes it: a whole number from 0 to the largest score, alone or
// after the group's own letter and a colon, as the field shows it ("A: 12"). Anything else
// (words, signs, other letters, "7x1") is no score: a sign would leave open whether it adds.
std::optional<int> enteredScore(const QString& entered, QChar letter)
{
    // "a: 12" loses its prefix for group A and gives 12; for group B the letter does not match,
    // and the loop below rejects it.
    QStringView text = QStringView(entered).trimmed();
    if (text.size() >= 2 && text[0].toUpper() == letter && text[1] == u':')
        text = text.mid(2).trimmed();
    // The largest int, 2147483647, has ten digits. Longer input is refused here, leading zeros
    // included, so the sum below cannot overflow a long long.
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    long long value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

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

// The checks run from the picture to the group: without the full view a message appears, while a
// group without a visible button is refused silently. The chord sounds before the check for an
// earlier award, so it is also heard when that check refuses.
bool ScoringRules::AwardGroup(int group)
{
    if (!m_revealState.FullView) {
        m_platform.showMessage(NotYetFullView);
        return false;
    }
    Scoreboard& board = m_board;
    if (group < 1 || group > Scoreboard::MaxGroups || !board.ButtonVisible[group])
        return false;

    const Wavton::Chord chord = Wavton::GroupChord(group);
    Wavton(m_platform).PlayChord(10, chord[0], chord[1], chord[2], chord[3]);

    // Read before ShowGroupScore makes the field visible, since undo has to restore the earlier
    // state.
    const bool fieldWasVisible = board.ScoreVisible[group];
    // The score field shows while the refusal is open.
    board.ShowGroupScore(group);
    // With an empty path the once-per-picture check is skipped, and nothing is added to
    // AwardedPictures further down.
    const QString& path = m_settings.CurrentPicturePath;
    if (!path.isEmpty() && board.AwardedPictures.contains(path, Qt::CaseSensitive)) {
        m_platform.showMessage(AlreadyAwarded);
        return false;
    }
    // The points come from the text of the points field: " Punkte: 9" gives 9. The sum is formed
    // in 64 bits and checked before the score, the award or the record changes, so an overflow
    // leaves all three as they were.
    const int points = board.OfferedPoints();
    const long long sum = static_cast<long long>(board.Scores[group]) + points;
    if (sum > std::numeric_limits<int>::max())
        throw std::overflow_error("Integer-Überlauf: die Punktzahl der Gruppe ist zu groß");
    board.LastAward = Scoreboard::Award{group, points, path, fieldWasVisible};
    board.PictureAwardGroup = group;
    board.Scores[group] = static_cast<int>(sum);
    board.ShowGroupScore(group);
    board.AwardedPictures += path;
    m_record.award(board.Round, path, group, points);
    return true;
}

// Cancelling the dialog and refused input both leave the score and the undo as they are. The field
// is shown in every case at the end.
void ScoringRules::CorrectScore(int group)
{
    Scoreboard& board = m_board;
    const std::optional<QString> entered = m_platform.inputText(
        QStringLiteral("Korrektur"), CorrectionPrompt, board.ScoreTexts[group]);
    const std::optional<int> score =
        entered ? enteredScore(*entered, Groups::Letter(group)) : std::nullopt;
    if (entered && !score) {
        // The four texts are filled in by one arg call, so a "%2" typed by the user is not taken
        // for a placeholder.
        m_platform.showMessage(
            QStringLiteral("„%1“ ist keine Punktzahl: bitte eine ganze Zahl "
                           "von 0 bis %2 eingeben.\rDie Punktzahl von %3 "
                           "bleibt %4.")
                .arg(entered->left(40), QString::number(std::numeric_limits<int>::max()),
                     QString(Groups::Letter(group)), QString::number(board.Scores[group])));
    } else if (score) {
        const int before = board.Scores[group];
        board.Scores[group] = *score;
        // Taking the award back after a hand-made score would subtract from the wrong base.
        board.LastAward.reset();
        // The record gets the difference, not the new score: 10 corrected to 7 is recorded as -3.
        // Entering the same score again records nothing, but it still ends the undo.
        if (board.Scores[group] != before)
            m_record.correct(board.Round, group, board.Scores[group] - before);
    }
    board.ShowGroupScore(group);
}

bool ScoringRules::ConfirmNewGame()
{
    return m_platform.askYesNo(NewGameQuestion);
}

// With the points text blank, OfferedPoints gives 0 until UpdatePointsField writes it again. The
// visibility of the group buttons and score fields is not changed here.
void ScoringRules::ClearForNewGame()
{
    Scoreboard& board = m_board;
    board.Round = 0;
    board.RoundVisible = false;
    board.RoundText.clear();
    board.PointsText.clear();
    board.ClearAwardedPictures();
    m_record.newGame();
    for (int i = 1; i <= Scoreboard::MaxGroups; ++i) {
        board.Scores[i] = 0;
        board.ScoreTexts[i] = QStringLiteral("-");
    }
}

bool ScoringRules::UndoLastAward()
{
    Scoreboard& board = m_board;
    if (!board.LastAward)
        return false;
    // Copied, because forgetPictureAward resets LastAward and the values are still needed below.
    const Scoreboard::Award award = *board.LastAward;
    board.forgetPictureAward();
    board.Scores[award.group] -= award.points;
    board.ShowGroupScore(award.group);
    // Comes after ShowGroupScore, which always makes the field visible: a field that first
    // appeared with the award is hidden again.
    board.ScoreVisible[award.group] = award.fieldWasVisible;
    // The award appended its path last; no other award of this picture can have followed.
    if (board.AwardedPictures.endsWith(award.path))
        board.AwardedPictures.chop(award.path.size());
    m_record.takeBackLastAward();
    return true;
}

// AwardedPictures is kept, so pictures already awarded still count as such. Groups at 0 leave no
// entry in the record.
void ScoringRules::ForgetAllScores()
{
    Scoreboard& board = m_board;
    board.forgetPictureAward();
    for (int i = 1; i <= Scoreboard::MaxGroups; ++i) {
        // The record sees the lost scores as corrections to 0.
        if (board.Scores[i] != 0)
            m_record.correct(board.Round, i, -board.Scores[i]);
        board.Scores[i] = 0;
        board.ScoreTexts[i].clear();
    }
}
