/*
 * Keeps a log of rows from which scores are worked out by replay, so no totals are stored.
 * startRound() appends a row with group 0, award() replaces that open row with an awarded one at
 * the end, and takeBackLastAward() opens an awarded row again where it stands.
 */
#include "scoring/GameRecord.h"

#include <QFileInfo>
#include <algorithm>

namespace {

QString FileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

} // namespace

void GameRecord::startRound(int round, const QString& picturePath)
{
    m_rows.push_back({Row::Kind::Round, round, FileName(picturePath), 0, std::nullopt});
}

void GameRecord::award(int round, const QString& picturePath, int group, int points)
{
    const QString picture = FileName(picturePath);
    // Only the open round of the current game can take the award: a new game closes it.
    for (auto row = m_rows.rbegin(); row != m_rows.rend(); ++row) {
        if (row->kind == Row::Kind::NewGame)
            break;
        if (row->kind != Row::Kind::Round)
            continue;
        // A reverse iterator's base() lies one past its element, so next(row).base() points at the
        // row itself. Erasing ends the use of the iterator, hence the break. With round 3 open and
        // then a wrong answer by group 2, an award to group 4 leaves the wrong answer first and
        // round 3 last.
        if (row->group == 0 && row->round == round && row->picture == picture)
            m_rows.erase(std::next(row).base());
        break;
    }
    m_rows.push_back({Row::Kind::Round, round, picture, group, points});
}

void GameRecord::wrongAnswer(int round, const QString& picturePath, int group)
{
    m_rows.push_back({Row::Kind::Wrong, round, FileName(picturePath), group, 0});
}

void GameRecord::correct(int round, int group, int change)
{
    m_rows.push_back({Row::Kind::Correction, round, QString(), group, change});
}

void GameRecord::newGame()
{
    m_rows.push_back({Row::Kind::NewGame, 0, QString(), 0, std::nullopt});
}

bool GameRecord::takeBackLastAward()
{
    for (auto row = m_rows.rbegin(); row != m_rows.rend(); ++row) {
        if (row->kind == Row::Kind::Round && row->group != 0) {
            row->group = 0;
            row->points.reset();
            return true;
        }
    }
    return false;
}

std::vector<GameRecord::Scores> GameRecord::runningScores() const
{
    std::vector<Scores> result;
    result.reserve(m_rows.size());
    Scores scores{};
    for (const Row& row : m_rows) {
        if (row.kind == Row::Kind::NewGame)
            scores.fill(0);
        else if (row.group >= 1 && row.group <= MaxGroups && row.points)
            scores[row.group] += *row.points;
        // One entry per row, so an index here fits rows() too: an award of 5, a correction of -2
        // and a new game give 5, 3, 0.
        result.push_back(scores);
    }
    return result;
}

int GameRecord::lastGroupNamed() const
{
    int last = 0;
    for (const Row& row : m_rows)
        last = std::max(last, row.group);
    return last;
}
