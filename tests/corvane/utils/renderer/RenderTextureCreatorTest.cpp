/*
 * Checks how a render texture format is chosen for a device and what happens to a texture whose
 * own format the device lacks. Cases that depend on the device first set the supported formats in
 * SystemInfo, which is static state, and then call RenderTextureCreator and inspect the result.
 * The choice follows a fallback list and ends at ARGB32 when nothing on the list is supported. A
 * texture in a supported format comes back as the same object. Otherwise it is released, and a new
 * texture of the same size is returned along with one console line.
 */
#include "corvane/utils/renderer/RenderTextureCreator.h"

#include "engine/base/Console.h"
#include "engine/base/Exception.h"
#include "engine/render/SystemInfo.h"
#include "support/StaticsFixture.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvane::Utils {
namespace {

using Engine::ConsoleLine;
using Engine::LogType;
using Engine::RenderTextureFormat;
using Formats = std::set<RenderTextureFormat>;

// The fixture's reset covers SystemInfo, so each case starts with every format supported.
class RenderTextureCreatorTest : public Testing::StaticsFixture {};

// One simulated device: the formats it supports and the format the fallback list must give for
// them. The name becomes part of the test's name, so it must be unique in its suite and hold only
// letters, digits and underscores.
struct FallbackCase {
    const char* name;
    Formats supported;
    RenderTextureFormat expected;
};

class SupportedFormatTest : public RenderTextureCreatorTest, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(SupportedFormatTest, TakesTheFirstSupportedFormatOfTheFallbackList) {
    Engine::SystemInfo::SetSupportedRenderTextureFormatsForTests(GetParam().supported);
    EXPECT_EQ(RenderTextureCreator::GetSupportedRenderTextureFormat(), GetParam().expected);
}

// Formats is a set, so the order inside the braces has no effect and the result shows the order of
// the list itself. HalfAndRgb565 writes RGB565 first and still expects ARGBHalf. ARGBFloat is not
// on the list, so a device with only that format gets ARGB32, the same as a device with none.
INSTANTIATE_TEST_SUITE_P(
    Devices, SupportedFormatTest,
    ::testing::Values(FallbackCase{"Everything",
                                   {RenderTextureFormat::ARGB32, RenderTextureFormat::Depth,
                                    RenderTextureFormat::ARGBHalf, RenderTextureFormat::RGB565},
                                   RenderTextureFormat::ARGB32},
                      FallbackCase{"DepthAndHalf",
                                   {RenderTextureFormat::Depth, RenderTextureFormat::ARGBHalf},
                                   RenderTextureFormat::Depth},
                      FallbackCase{"HalfOnly", {RenderTextureFormat::ARGBHalf}, RenderTextureFormat::ARGBHalf},
                      FallbackCase{"HalfAndRgb565",
                                   {RenderTextureFormat::RGB565, RenderTextureFormat::ARGBHalf},
                                   RenderTextureFormat::ARGBHalf},
                      FallbackCase{"Rgb565Only", {RenderTextureFormat::RGB565}, RenderTextureFormat::RGB565},
                      FallbackCase{"OutsideTheList", {RenderTextureFormat::ARGBFloat}, RenderTextureFormat::ARGB32},
                      FallbackCase{"Nothing", {}, RenderTextureFormat::ARGB32}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderTextureCreatorTest, CreatesATextureInTheSupportedFormatAtOnce) {
    // RGB565 differs from the ARGB32 default, so the format check below fails if the device's
    // formats are not consulted.
    Engine::SystemInfo::SetSupportedRenderTextureFormatsForTests({RenderTextureFormat::RGB565});
    const auto texture = RenderTextureCreator::CreateSupportRenderTexture(256, 128, 24);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 256);
    EXPECT_EQ(texture->height(), 128);
    EXPECT_EQ(texture->depth(), 24);
    EXPECT_EQ(texture->format(), RenderTextureFormat::RGB565);
    EXPECT_TRUE(texture->IsCreated());
}

TEST_F(RenderTextureCreatorTest, ASupportedTextureIsKeptAsItIs) {
    // ARGBFloat is off the fallback list, so the texture can only be kept because its own format
    // is checked before the list is used.
    Engine::SystemInfo::SetSupportedRenderTextureFormatsForTests({RenderTextureFormat::ARGBFloat});
    auto texture = std::make_shared<Engine::RenderTexture>(64, 64, 16, RenderTextureFormat::ARGBFloat);
    texture->Create();
    Engine::ConsoleCapture console;
    EXPECT_EQ(RenderTextureCreator::GetSupportRenderTexture(texture), texture);
    EXPECT_TRUE(texture->IsCreated());
    EXPECT_TRUE(console.Lines().empty());
}

// One device on which an ARGBFloat texture cannot be kept, with the format of its replacement and
// the single console line that goes with it.
struct ReplaceCase {
    const char* name;
    Formats supported;
    RenderTextureFormat expected;
    ConsoleLine line;
};

class ReplaceTest : public RenderTextureCreatorTest, public ::testing::WithParamInterface<ReplaceCase> {};

TEST_P(ReplaceTest, AnUnsupportedTextureIsReleasedAndReplacedWithItsSizeInTheFallbackFormat) {
    const ReplaceCase& c = GetParam();
    Engine::SystemInfo::SetSupportedRenderTextureFormatsForTests(c.supported);
    // None of the supported sets below contains ARGBFloat, so every case takes the replacement
    // path.
    auto texture = std::make_shared<Engine::RenderTexture>(320, 240, 24, RenderTextureFormat::ARGBFloat);
    texture->Create();
    // Capturing starts after the set-up, so the lines checked at the end come from the replacement
    // call.
    Engine::ConsoleCapture console;
    const auto replacement = RenderTextureCreator::GetSupportRenderTexture(texture);
    ASSERT_NE(replacement, nullptr);
    EXPECT_NE(replacement, texture);
    EXPECT_EQ(replacement->format(), c.expected);
    EXPECT_EQ(replacement->width(), 320);
    EXPECT_EQ(replacement->height(), 240);
    EXPECT_EQ(replacement->depth(), 24);
    // The old texture is released exactly once but not destroyed: the caller still holds a valid
    // object, only without its created state.
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_FALSE(texture->IsDestroyed());
    EXPECT_EQ(texture->ReleaseCount(), 1);
    EXPECT_THAT(console.Lines(), ::testing::ElementsAre(c.line));
}

// The two cases that end in ARGB32 expect the warning, while the other two expect a plain log line
// with the chosen format's name.
INSTANTIATE_TEST_SUITE_P(Devices, ReplaceTest,
                         ::testing::Values(ReplaceCase{"HalfOnly",
                                                       {RenderTextureFormat::ARGBHalf},
                                                       RenderTextureFormat::ARGBHalf,
                                                       {LogType::Log, "Using format: ARGBHalf"}},
                                           ReplaceCase{"Rgb565Only",
                                                       {RenderTextureFormat::RGB565},
                                                       RenderTextureFormat::RGB565,
                                                       {LogType::Log, "Using format: RGB565"}},
                                           ReplaceCase{"Argb32ButNotItsOwn",
                                                       {RenderTextureFormat::ARGB32, RenderTextureFormat::ARGBHalf},
                                                       RenderTextureFormat::ARGB32,
                                                       {LogType::Warning, "Default format not supported!"}},
                                           ReplaceCase{"Nothing",
                                                       {},
                                                       RenderTextureFormat::ARGB32,
                                                       {LogType::Warning, "Default format not supported!"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Null is refused with an exception instead of being answered with a null or a new texture, since
// there is no size to copy from.
TEST_F(RenderTextureCreatorTest, ATextureMustBeGiven) {
    EXPECT_THROW(RenderTextureCreator::GetSupportRenderTexture(nullptr), Engine::NullReferenceException);
}

} // namespace
} // namespace Corvane::Utils
