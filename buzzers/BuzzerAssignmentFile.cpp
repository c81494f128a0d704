/*
 * Turns a buzzer assignment into text lines and back, treating a file as all or nothing. Saving
 * runs the assignment through lines() and hands the result to TextFile; loading reads the lines
 * and passes them to fromLines(), which checks each field before assign() sees it. Device names go
 * through storedName() on writing, so that the text written is the text a later load yields.
 */
#include "buzzers/BuzzerAssignmentFile.h"

#include "platform/TextFile.h"
#include "scoring/Groups.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace BuzzerAssignmentFile {

namespace {

// A button or copy number: one to three digits, no sign, no blanks.
std::optional<int> smallNumber(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}

} // namespace

QString pathBeside(const QString& settingsFile)
{
    const QFileInfo settings(settingsFile);
    // Only the last suffix is cut: "a.b.ini" gives "a.b-buzzer.ini".
    return settings.path() + u'/' + settings.completeBaseName() + QStringLiteral("-buzzer.ini");
}

QString storedName(const QString& name)
{
    QString cleaned = name;
    // A line break inside a name would split its record in two, and fromLines() would then reject
    // the whole file.
    for (QChar& character : cleaned) {
        if (character == u'\r' || character == u'\n' || character == QChar(0))
            character = u' ';
    }
    const QStringList back = TextFile::decodeLines(TextFile::encodeLines({cleaned}));
    return back.isEmpty() ? QString() : back.front();
}

QStringList lines(const BuzzerAssignment& assignment)
{
    QStringList result{FirstLine};
    for (int group = 0; group < Groups::Count; ++group) {
        const std::optional<BuzzerButton>& button = assignment.button(group);
        if (!button)
            continue;
        // GUID and name are filled in by one arg() call, which replaces both in a single pass, so
        // a "%5" inside a name stays plain text.
        result << QStringLiteral("%1;%2;%3;%4;%5")
                      .arg(Groups::Letter(group + 1))
                      .arg(button->button)
                      .arg(button->device.copy)
                      .arg(button->device.guid, storedName(button->device.name));
    }
    return result;
}

BuzzerAssignment fromLines(const QStringList& lines)
{
    static const QRegularExpression guid(QStringLiteral("^[0-9a-f]{32}$"));
    if (lines.isEmpty() || lines.front() != FirstLine)
        return {};
    BuzzerAssignment assignment;
    std::array<bool, Groups::Count> seen{};
    int assigned = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(u';');
        // More than five fields are fine, because a name may itself contain semicolons.
        if (fields.size() < 5 || fields[0].size() != 1)
            return {};
        const int group = Groups::OfLetter(fields[0][0]) - 1;
        const std::optional<int> button = smallNumber(fields[1]);
        const std::optional<int> copy = smallNumber(fields[2]);
        // The range tests stand before seen[group], since a letter that gives no valid group must
        // not index the array.
        if (group < 0 || group >= Groups::Count || seen[group] || !button || !copy ||
            !guid.match(fields[3]).hasMatch())
            return {};
        seen[group] = true;
        // The name is the rest of the line, semicolons included.
        const QString name = fields.mid(4).join(u';');
        assignment.assign(group, {{fields[3], name, *copy}, *button});
        ++assigned;
    }
    // Two lines with the same button: one of them has been taken back by assign().
    int kept = 0;
    // If A and B name the same button, assigned is 2 but kept is 1, and the whole file counts as
    // damaged.
    for (int group = 0; group < Groups::Count; ++group)
        kept += assignment.button(group) ? 1 : 0;
    if (kept != assigned)
        return {};
    return assignment;
}

BuzzerAssignment load(const QString& path)
{
    const std::optional<QStringList> read = TextFile::readLines(path);
    return read ? fromLines(*read) : BuzzerAssignment();
}

int save(const BuzzerAssignment& assignment, const QString& path)
{
    return TextFile::write(path, lines(assignment));
}

} // namespace BuzzerAssignmentFile
