/*
 * Checks the version texts that Version hands out: a fixed framework version, and game versions
 * answered by the installed helper, with empty texts while none is installed.
 */
#include "corvane/core/Version.h"

#include "support/StaticsFixture.h"

#include <memory>

#include <gtest/gtest.h>

namespace {

using Corvane::Version;
using Engine::NullableString;

// Returns exactly the two texts it was built with, so a null given to the constructor reaches
// Version as a null answer.
class FixedVersionHelper final : public Version::IVersionHelper {
public:
    FixedVersionHelper(NullableString game, NullableString internal)
        : m_Game(std::move(game)), m_Internal(std::move(internal)) {}
    NullableString GameVersion() const override { return m_Game; }
    NullableString InternalGameVersion() const override { return m_Internal; }

private:
    NullableString m_Game;
    NullableString m_Internal;
};

class VersionTest : public Testing::StaticsFixture {};

TEST_F(VersionTest, FrameworkVersionIsFixed) {
    EXPECT_EQ(Version::GameFrameworkVersion(), "2025.06.01");
}

TEST_F(VersionTest, GameVersionsAreEmptyTextsWithoutAHelper) {
    EXPECT_EQ(Version::GameVersion(), NullableString(""));
    EXPECT_EQ(Version::InternalGameVersion(), NullableString(""));
}

TEST_F(VersionTest, GameVersionsAreTheHelpersAnswersNullIncluded) {
    Version::SetVersionHelper(std::make_shared<FixedVersionHelper>("1.4.0", nullptr));
    EXPECT_EQ(Version::GameVersion(), NullableString("1.4.0"));
    // The helper's null is expected back as null, not swapped for the empty text used without a
    // helper.
    EXPECT_EQ(Version::InternalGameVersion(), NullableString());

    // Installing null takes the helper away, so the empty texts return.
    Version::SetVersionHelper(nullptr);
    EXPECT_EQ(Version::GameVersion(), NullableString(""));
    EXPECT_EQ(Version::InternalGameVersion(), NullableString(""));
}

} // namespace
