#include "corvane/FrameworkStatics.h"

#include "corvane/utils/network/socket/SocketPacketParser.h"
#include "engine/render/SystemInfo.h"
#include "support/StaticsFixture.h"

#include <gtest/gtest.h>

namespace {

using Corvane::Utils::Network::SocketPacketParser;
using Engine::RenderTextureFormat;

using FrameworkStaticsTest = Testing::StaticsFixture;

// The framework's list is added as the library loads: the shared reset of a program linking the
// framework covers its statics as well as the engine's.
TEST_F(FrameworkStaticsTest, TheSharedResetCoversTheFrameworkAndTheEngineBelowIt) {
    SocketPacketParser::ON_DISPOSE().Add([](SocketPacketParser*) {});
    Engine::SystemInfo::SetSupportedRenderTextureFormatsForTests({RenderTextureFormat::Depth});

    Testing::ResetAllStatics();

    EXPECT_TRUE(SocketPacketParser::ON_DISPOSE().Empty());
    EXPECT_TRUE(Engine::SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGB32));
}

} // namespace
