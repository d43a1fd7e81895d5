/*
 * Checks the order in which a reset of process-wide state proceeds: suspended task frames are
 * freed first, then the added layers run from the last added to the first, and the engine's own
 * state goes last. Each layer callback writes down what it can observe at that moment, and the
 * test compares those notes after the reset.
 */
#include "engine/StaticsRegistry.h"

#include "engine/async/AsyncTesting.h"
#include "engine/async/NextFrameAwaiter.h"
#include "engine/async/Task.h"
#include "engine/render/SystemInfo.h"
#include "support/StaticsFixture.h"

#include <string>

#include <gtest/gtest.h>

namespace {

using Engine::RenderTextureFormat;
using Engine::StaticsRegistry;
using Engine::SystemInfo;

// Layers added as the libraries above the engine add theirs. Added layers stay for the process, so
// they only write down what they saw.
Testing::Log& Seen() {
    static Testing::Log seen;
    return seen;
}

bool& FrameFreed() {
    static bool freed = false;
    return freed;
}

void Note(const std::string& layer) {
    // The test narrows the supported formats to Depth, so ARGB32 reads as unsupported until the
    // engine's own state is reset. That makes it a marker for whether the engine part has run.
    const bool engineWhole = !SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGB32);
    Seen().push_back(layer + (FrameFreed() ? " after the frames" : " before the frames") +
                     (engineWhole ? ", engine whole" : ", engine reset"));
}

void ResetLower() {
    Note("lower");
}

void ResetUpper() {
    Note("upper");
}

// The probe is taken by value so that it lives in the coroutine frame; destroying the suspended
// frame destroys it, which sets the flag.
Engine::Task<> WaitAFrame(Testing::FrameProbe probe) {
    co_await Engine::NextFrame();
}

using StaticsRegistryTest = Testing::StaticsFixture;

TEST_F(StaticsRegistryTest, LayersRunAfterTheTaskFramesTheLastAddedFirstAndBeforeTheEngine) {
    StaticsRegistry::AddLayer(&ResetLower);
    StaticsRegistry::AddLayer(&ResetUpper);
    // Adding a layer again neither repeats nor moves it: the expected log has "lower" once, still
    // after "upper".
    StaticsRegistry::AddLayer(&ResetLower);
    SystemInfo::SetSupportedRenderTextureFormatsForTests({RenderTextureFormat::Depth});
    FrameFreed() = false;
    WaitAFrame(Testing::FrameProbe(&FrameFreed())).Forget();
    Seen().clear();

    StaticsRegistry::ResetForTests();

    EXPECT_EQ(Seen(), (Testing::Log{"upper after the frames, engine whole", "lower after the frames, engine whole"}));
    EXPECT_TRUE(SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::ARGB32));
}

} // namespace
