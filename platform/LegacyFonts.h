#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The windows were designed with Windows fonts; on other systems the metric-compatible
// Liberation fonts stand in for them.
inline QFont legacyFont(const QString& family, int pixelSize, bool bold = false)
{
    QFont font;
    const bool serif = family.startsWith(QStringLiteral("Times"));
    font.setFamilies(QStringList{family, serif ? QStringLiteral("Liberation Serif")
                                               : QStringLiteral("Liberation Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
