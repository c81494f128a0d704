#include "platform/QtPlatform.h"

#include <gtest/gtest.h>

namespace {

TEST(QtPlatform, FiltersBecomeQtFilters)
{
    EXPECT_EQ(QtPlatform::toQtFilter(QStringLiteral("JPG oder BMP (*.jpg;*.bmp)|*.jpg;*.bmp|"
                                                    "Alle (*.*)|*.*")),
              QStringLiteral("JPG oder BMP (*.jpg *.bmp);;Alle (*.*)"));
    EXPECT_EQ(QtPlatform::toQtFilter(QStringLiteral("Bitmaps|*.bmp")),
              QStringLiteral("Bitmaps (*.bmp)"));
}

TEST(QtPlatform, CarriageReturnsBecomeLineBreaks)
{
    EXPECT_EQ(QtPlatform::toDisplayText(QStringLiteral("a\rb\r\nc\nd")),
              QStringLiteral("a\nb\nc\nd"));
}

} // namespace
