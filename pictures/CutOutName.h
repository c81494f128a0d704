#pragma once

#include <QString>

// The proposed file name for a saved cut-out.
namespace CutOutName {

QString CutOutFileName(const QString& currentPicturePath, int openPieces);

} // namespace CutOutName
