#include <QCoreApplication>

#include <gtest/gtest.h>

// Tests of the game without its windows: an application object for Qt's events and image
// format plugins, and no window system.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
