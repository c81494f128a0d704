#pragma once

#include <QString>

// Texts of the game that several tests expect, written out here and not taken from the
// product's code, so that a changed text fails the tests that show it.
namespace ExpectedTexts {

// The message of a file with a picture's name that no decoder can read.
inline QString NotAJpeg(const QString& path)
{
    return QStringLiteral("Achtung! \"") + path +
           QStringLiteral("\" ist keine JPG-Datei\"!\r"
                          "Versuchen Sie, das Bild mit einem Bildbetrachtungsprogramm zu laden\r"
                          "(z.B. mit dem kostenlosen Programm GIMP [https://www.gimp.org])\r"
                          "und speichern Sie es dann als JPG-Datei ab!");
}

} // namespace ExpectedTexts
