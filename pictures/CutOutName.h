#pragma once

#include <QString>

// The proposed file name for a saved cut-out: the picture's name, "_", the number of open
// pieces in two digits and ".jpg", with "a" appended until no file of that name exists in
// the picture's folder (names compared without regard to case, as on the game's original
// platform).
namespace CutOutName {

// The open-piece count as text of at least two digits ("00" to "17").
QString NumberText(int openPieces);
// The name of the file to propose, without folder. An empty folder part means the
// current directory.
QString CutOutFileName(const QString& currentPicturePath, int openPieces);
// The chosen path with its file name part (after the last "/") in lower case.
QString LowerCaseFileName(const QString& path);
// Whether the path's folder holds an entry of the path's file name, compared without
// regard to case as for the proposal. An empty folder part means the current directory.
bool TakenIgnoringCase(const QString& path);

} // namespace CutOutName
