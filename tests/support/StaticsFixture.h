#pragma once

#include <gtest/gtest.h>

namespace Testing {

// Puts every static registry of the engine and the framework back to its first state, before and
// after each test, so no test depends on the ones that ran before it.
void ResetAllStatics();

class StaticsFixture : public ::testing::Test {
protected:
    void SetUp() override { ResetAllStatics(); }
    void TearDown() override { ResetAllStatics(); }
};

} // namespace Testing
