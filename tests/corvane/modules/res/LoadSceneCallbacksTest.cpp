/*
 * Checks that both scene callback bundles refuse to be built without a success callback, and that
 * the load bundle keeps an update callback given alone while its failure callback stays empty.
 */
#include "corvane/modules/res/LoadSceneCallbacks.h"

#include "corvane/core/GameFrameworkException.h"
#include "corvane/modules/res/UnloadSceneCallbacks.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string MessageOf(const std::function<void()>& make) {
    try {
        make();
    } catch (const Corvane::GameFrameworkException& e) {
        return e.Message();
    }
    // Reached when nothing was thrown, so a missing refusal shows up as a plain text mismatch in
    // the comparison.
    return "<no exception>";
}

TEST(SceneCallbacksTest, ASuccessCallbackIsRequired) {
    EXPECT_EQ(MessageOf([] { Corvane::LoadSceneCallbacks(nullptr); }), "Load scene success callback is invalid.");
    EXPECT_EQ(MessageOf([] { Corvane::UnloadSceneCallbacks(nullptr); }), "Unload scene success callback is invalid.");

    const Corvane::LoadSceneUpdateCallback update = [](std::string, float, Engine::Boxed) {
    };
    const Corvane::LoadSceneCallbacks withUpdate([](std::string, Engine::Scene*, float, Engine::Boxed) {}, update);
    EXPECT_EQ(withUpdate.LoadSceneUpdateCallback(), update);
    EXPECT_FALSE(withUpdate.LoadSceneFailureCallback());
}

} // namespace
