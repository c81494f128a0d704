#include "pictures/CutOutName.h"

namespace CutOutName {

QString CutOutFileName(const QString&, int) { return QString(); }

} // namespace CutOutName
