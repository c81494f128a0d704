#pragma once

#include "buzzers/BuzzerAssignment.h"

#include <QString>
#include <QStringList>

// The buzzer assignment, kept from one run to the next in a file of its own beside the
// settings file (Windows-1252, CR LF, written through SafeWriter like the other files): a
// first line that names the format, then one line per assigned group,
//     letter;button;copy;GUID;name
// for example "B;0;1;03000000c82d00000090000011010000;8BitDo Pro 2". The name comes last, so
// it may hold any character the file can. A file that is missing, unreadable or damaged in
// any line gives no assignment: the controllers then buzz in connection order.
namespace BuzzerAssignmentFile {

inline const QString FirstLine = QStringLiteral("Quiblet Buzzer-Zuordnung 1");

// The file beside the settings file: "quiblet.ini" gives "quiblet-buzzer.ini".
QString pathBeside(const QString& settingsFile);

// A device name as the file keeps it: what Windows-1252 cannot hold becomes "?" and a line
// break a blank, so a device read back compares equal with the one connected.
QString storedName(const QString& name);

QStringList lines(const BuzzerAssignment& assignment);
// The assignment the lines hold; none when any line is damaged.
BuzzerAssignment fromLines(const QStringList& lines);

BuzzerAssignment load(const QString& path);
// 0, or the reason of the failure as SafeWriter::write() gives it.
int save(const BuzzerAssignment& assignment, const QString& path);

} // namespace BuzzerAssignmentFile
