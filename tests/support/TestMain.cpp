#include "app/QuibletApplication.h"

#include <gtest/gtest.h>

// Window tests need the game's application object; they run on Qt's offscreen platform
// unless a test run asks for another.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QuibletApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
