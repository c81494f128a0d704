/*
 * Turns the game's record into the bytes of a CSV file. Csv encodes what Lines builds, and Lines
 * passes each row's fields through JoinFields, which quotes them one by one. Text that comes from
 * a picture name goes through AsText before that, so the "'" mark ends up inside the quotes.
 */
#include "scoring/ScoreSheet.h"

#include "scoring/GameRecord.h"

namespace {

// Doubles the quotes inside the field before adding the outer ones, so a reader can tell them from
// the closing one: a"b becomes "a""b". A field without special characters comes back unchanged.
QString Quoted(const QString& field)
{
    static const QString NeedsQuotes = QStringLiteral(";\"\r\n");
    bool quote = false;
    for (QChar c : field)
        quote = quote || NeedsQuotes.contains(c);
    if (!quote)
        return field;
    QString doubled = field;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

// A spreadsheet runs a field that begins with one of these as a formula (a tab or a carriage
// return may stand before one); a picture name must never be run, nor lose its text.
bool LooksLikeAFormula(const QString& field)
{
    static const QString Starts = QStringLiteral("=+-@\t\r");
    return !field.isEmpty() && Starts.contains(field.front());
}

// Round 0, before the first round, gives an empty field.
QString RoundText(int round)
{
    return round > 0 ? QString::number(round) : QString();
}

QString GroupText(int group)
{
    return group > 0 ? QString(Groups::Letter(group)) : QString();
}

} // namespace

QString ScoreSheet::AsText(const QString& field)
{
    return LooksLikeAFormula(field) ? QLatin1Char('\'') + field : field;
}

QString ScoreSheet::JoinFields(const QStringList& fields)
{
    QStringList quoted;
    quoted.reserve(fields.size());
    for (const QString& field : fields)
        quoted << Quoted(field);
    return quoted.join(QLatin1Char(';'));
}

// The rows and the running scores are read by the same index, so runningScores must give one entry
// for each row. Every case below adds exactly two fields, round and picture; group and points
// follow for all kinds, which keeps the columns aligned.
QStringList ScoreSheet::Lines(const GameRecord& record, int lastGroup)
{
    using Kind = GameRecord::Row::Kind;
    QStringList header{QStringLiteral("Runde"), QStringLiteral("Bild"), QStringLiteral("Gruppe"),
                       QStringLiteral("Punkte")};
    for (int group = 1; group <= lastGroup; ++group)
        header << GroupText(group);
    QStringList lines{JoinFields(header)};

    const std::vector<GameRecord::Scores> scores = record.runningScores();
    for (std::size_t i = 0; i < record.rows().size(); ++i) {
        const GameRecord::Row& row = record.rows()[i];
        QStringList fields;
        switch (row.kind) {
        case Kind::Round:
            fields << RoundText(row.round) << AsText(row.picture);
            break;
        case Kind::Correction:
            fields << RoundText(row.round) << QStringLiteral("Korrektur");
            break;
        case Kind::NewGame:
            fields << QString() << QStringLiteral("Neues Spiel");
            break;
        case Kind::Wrong:
            fields << RoundText(row.round) << AsText(QStringLiteral("Falsch: ") + row.picture);
            break;
        }
        // Missing points leave the field empty, while points of 0 are written as 0. A correction
        // of -3 goes in without AsText, although it begins with a sign, so that it stays a number.
        fields << GroupText(row.group) << (row.points ? QString::number(*row.points) : QString());
        for (int group = 1; group <= lastGroup; ++group)
            fields << QString::number(scores[i][group]);
        lines << JoinFields(fields);
    }
    return lines;
}

QByteArray ScoreSheet::Csv(const GameRecord& record, int lastGroup)
{
    // toUtf8 writes no byte-order mark, so it is put in front here, once.
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString& line : Lines(record, lastGroup))
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

QString ScoreSheet::ProposedFileName(const QDate& today)
{
    return QStringLiteral("Quiblet-Punkte-") + today.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".csv");
}
