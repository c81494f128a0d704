#pragma once

#include <QGuiApplication>
#include <gtest/gtest.h>

// A test of two screens side by side: it runs on Qt's offscreen platform given the screens
// of a configuration file (tests/data/two_screens.json, projector_*.json); in the ordinary
// run, with one screen, there is nothing to check and it is skipped. A fixture's own SetUp
// calls this one first and returns when it skipped or failed.
class TwoScreensTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariable("QT_QPA_PLATFORM").contains(QStringLiteral("configfile")))
            GTEST_SKIP() << "needs the two-screen configuration";
        ASSERT_EQ(QGuiApplication::screens().size(), 2) << "needs the two-screen configuration";
    }

    bool skippedOrFailed() const { return IsSkipped() || HasFatalFailure(); }
};
