#include "launcher/LauncherStatics.h"

#include "launcher/SceneLauncher.h"
#include "support/StaticsFixture.h"

#include <gtest/gtest.h>

namespace {

using LauncherStaticsTest = Testing::StaticsFixture;

// The launcher's list is added as the library loads, after the framework's, which it stands on.
TEST_F(LauncherStaticsTest, TheSharedResetForgetsThatTheLogicWasReady) {
    Launcher::SceneLauncher::isPrepare = true;

    Testing::ResetAllStatics();

    EXPECT_FALSE(Launcher::SceneLauncher::isPrepare);
}

} // namespace
