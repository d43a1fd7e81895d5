#pragma once

#include "support/StaticsReset.h"

#include <gtest/gtest.h>

namespace Testing {

// Resets every static registry before and after each test, so no test depends on the ones that ran
// before it.
class StaticsFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetAllStatics(); }
    void TearDown() override { ResetAllStatics(); }
};

} // namespace Testing
