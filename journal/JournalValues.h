#pragma once

#include "buzzers/BuzzState.h"
#include "platform/Random.h"
#include "scoring/GameRecord.h"
#include "scoring/Scoreboard.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <array>
#include <climits>
#include <optional>
#include <vector>

// How the journal's fields write the values of the game's state as text and read them
// back: numbers, flags, the record's rows, the last award, the scores, the buzzes, colours
// and the generator's position. A value that cannot be read gives nothing, or leaves its
// target as it was.
namespace JournalValues {

QString number(long long value);

QString flag(bool value);

std::optional<long long> wholeNumber(const QString& value);

// A number within the bounds, or nothing.
std::optional<int> integer(const QString& value, long long low = INT_MIN, long long high = INT_MAX);

// kind,round,group,points (empty for none),picture: the picture last, as it may hold commas.
QString rowText(const GameRecord::Row& row);

std::optional<GameRecord::Row> readRow(const QString& value);

// group,points,field was visible,path: the path last, as it may hold commas.
QString awardText(const Scoreboard::Award& award);

std::optional<Scoreboard::Award> readAward(const QString& value);

QString scoresText(const std::array<int, Scoreboard::MaxGroups + 1>& scores);

void readScores(const QString& value, std::array<int, Scoreboard::MaxGroups + 1>& target);

// group,nanoseconds of the steady clock,points for each buzz, joined by ";". The steady
// clock runs on across runs until the computer restarts, so a resumed game orders the
// buzzes still to come after those it kept.
QString buzzesText(const std::vector<BuzzState::Buzz>& order);

std::optional<std::vector<BuzzState::Buzz>> readBuzzes(const QString& value);

QString colourText(const QColor& colour);

void readColour(const QString& value, QColor& target);

// x,y,width,height; empty for a null rectangle.
QString rectText(const QRect& rect);

void readRect(const QString& value, QRect& target);

QString positionText(const Random::Position& position);

void readPosition(const QString& value, Random::Position& target);

template <std::size_t N, typename T> QString flagsText(const std::array<T, N>& values)
{
    QString text;
    text.reserve(static_cast<qsizetype>(N));
    for (const T& value : values)
        text += value ? u'1' : u'0';
    return text;
}

template <std::size_t N, typename T> void readFlags(const QString& value, std::array<T, N>& target)
{
    if (value.size() != static_cast<qsizetype>(N))
        return;
    for (const QChar c : value) {
        if (c != u'0' && c != u'1')
            return;
    }
    for (std::size_t i = 0; i < N; ++i)
        target[i] = static_cast<T>(value.at(static_cast<qsizetype>(i)) == u'1' ? 1 : 0);
}

} // namespace JournalValues
