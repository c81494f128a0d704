#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

class GameRecord;

// The game's record as a CSV file that a German spreadsheet opens as it is: UTF-8 with a
// byte-order mark, ";" between fields, CR LF after every line, and a field in double quotes
// when it holds a ";", a quote or a line break; a picture name that a spreadsheet would run
// as a formula is marked as text. Columns: round, picture, group, points, then
// the running score of each group from A to the last group.
namespace ScoreSheet {

// A text field as spreadsheets take it for text: one that begins with "=", "+", "-", "@", a
// tab or a carriage return gets the "'" in front that spreadsheet programs advise. Numbers
// are written without it, so that they stay numbers.
QString AsText(const QString& field);
// One line's fields joined and quoted where needed, without line end.
QString JoinFields(const QStringList& fields);
// The header and one line per row of the record; lastGroup 0 gives no score columns.
QStringList Lines(const GameRecord& record, int lastGroup);
// The whole file.
QByteArray Csv(const GameRecord& record, int lastGroup);
// "Quiblet-Punkte-YYYY-MM-DD.csv".
QString ProposedFileName(const QDate& today);

} // namespace ScoreSheet
