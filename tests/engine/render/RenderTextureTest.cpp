/*
 * Follows a texture's resources through creation and release, and checks the set of formats
 * reported as supported. A texture object outlives its resources: creating and releasing switch
 * one state on and off, and a counter records the releases that had something to free. The
 * supported formats are static state, so the test that changes them resets them before and after.
 */
#include "engine/render/RenderTexture.h"

#include "engine/base/Exception.h"
#include "engine/render/SystemInfo.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(RenderTextureTest, ResourcesExistBetweenCreateAndRelease) {
    RenderTexture texture(32, 16, 24, RenderTextureFormat::ARGBHalf);
    EXPECT_FALSE(texture.IsCreated());
    EXPECT_TRUE(texture.Create());
    EXPECT_TRUE(texture.IsCreated());
    texture.Release();
    EXPECT_FALSE(texture.IsCreated());
    EXPECT_FALSE(texture.IsDestroyed());
    EXPECT_EQ(texture.ReleaseCount(), 1);
}

// Of the three releases, the first comes before creation and the last finds the resources already
// gone, so the middle one alone is counted.
TEST(RenderTextureTest, OnlyAReleaseThatFreesSomethingCounts) {
    RenderTexture texture(8, 8, 0);
    texture.Release();
    texture.Create();
    texture.Release();
    texture.Release();
    EXPECT_EQ(texture.ReleaseCount(), 1);
}

TEST(RenderTextureTest, AFailingReleaseRaisesAndKeepsTheResources) {
    RenderTexture texture(8, 8, 0);
    texture.Create();
    texture.SetReleaseFailsForTests(true);
    EXPECT_THROW(texture.Release(), InvalidOperationException);
    // The exception must leave the state as it was, so the texture still reads as created.
    EXPECT_TRUE(texture.IsCreated());
}

TEST(RenderTextureTest, FormatsPrintTheirNames) {
    EXPECT_EQ(ToText(RenderTextureFormat::ARGB32), "ARGB32");
    EXPECT_EQ(ToText(RenderTextureFormat::Depth), "Depth");
    EXPECT_EQ(ToText(RenderTextureFormat::ARGBHalf), "ARGBHalf");
    EXPECT_EQ(ToText(RenderTextureFormat::RGB565), "RGB565");
    // The numeric value is pinned as well as the name, so reordering the enumerators would fail
    // here.
    EXPECT_EQ(static_cast<int>(RenderTextureFormat::RGB565), 4);
}

TEST(SystemInfoTest, EveryFormatIsSupportedUntilAChoiceIsMade) {
    SystemInfo::ResetForTests();
    EXPECT_TRUE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGBFloat));
    // The given list replaces the default of everything, so a format left out of it becomes
    // unsupported.
    SystemInfo::SetSupportedRenderTextureFormatsForTests({RenderTextureFormat::Depth});
    EXPECT_TRUE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::Depth));
    EXPECT_FALSE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGB32));
    SystemInfo::ResetForTests();
    EXPECT_TRUE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGB32));
}

} // namespace
} // namespace Engine
