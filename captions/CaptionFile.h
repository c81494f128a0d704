#pragma once

#include "settings/ColorValue.h"

#include <QString>
#include <QStringList>

struct GameSettings;

// Size and colours of one caption line.
struct CaptionStyle {
    int FontSize = 0; // points
    ColorValue FontColor = 0;
    ColorValue BackColor = 0; // TransparentBackColor: no box

    friend bool operator==(const CaptionStyle&, const CaptionStyle&) = default;
};

// One line of a caption file: its style and the characters to draw.
struct CaptionLine {
    CaptionStyle Style;
    QString Text;
};

// The box colour that means "no box" (hexadecimal FFFFFE).
inline constexpr ColorValue TransparentBackColor = 0xFFFFFE;

// The default caption style as the settings hold it at this moment.
CaptionStyle DefaultCaptionStyle(const GameSettings& settings);

// The caption file beside a picture: the picture's path with the extension of its file name
// (from the last ".") replaced by ".jp0", or ".jp0" appended when the name has no ".".
QString CaptionFilePath(const QString& picturePath);

// Whether a picture path names no picture yet: empty, or the folder placeholder. Such a
// path has no caption: none is read, drawn or written for it.
bool NamesNoPicture(const QString& picturePath);

// Reads one line of a caption file. A line beginning with "#" carries a style header up to
// its first blank; each header field that cannot be read keeps its default.
CaptionLine ParseCaptionLine(const QString& line, const CaptionStyle& defaults);

// The text as drawn: without a leading "_", which only marks the line as boxless.
QString VisibleCaptionText(const QString& text);

// Whether a line is drawn without box: its box colour is TransparentBackColor or its text
// begins with "_".
bool IsTransparentCaptionLine(const CaptionLine& line);

// "#" and the fourteen hexadecimal digits of size, letter colour and box colour ("FFFFFE"
// when transparent). A size above 255 is written as 255; a negative value, or a colour with
// bits above the lowest 24, is written with all eight digits of its 32-bit form.
QString BuildStyleHeader(int size, ColorValue fontColor, ColorValue backColor, bool transparent);

// The lines without the empty lines at their end: a caption ends with its last text.
QStringList WithoutEmptyEndLines(QStringList lines);

// Writes a caption: empty lines at the end are dropped; when none remain the caption file
// is deleted (a missing file is fine), otherwise every line is written as the header, one
// blank and its text. Returns 0, or the reason why the file could not be written or deleted
// as SafeWriter::write() gives it (a read-only caption file is neither replaced nor deleted).
int WriteCaptionFile(const QString& captionPath, const QStringList& lines, const QString& header);
