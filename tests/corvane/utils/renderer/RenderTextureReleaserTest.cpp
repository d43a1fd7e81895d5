/*
 * Checks how a releaser component keeps a render texture's resources in step with the camera
 * beside it. The tests give the camera a target, add the releaser so that enabling it picks that
 * target up, then change the target, call the releaser directly, or end its life. Results are read
 * from three places: the releaser's tracked texture, the texture's own created state and release
 * count, and the camera's target. The order matters, since a target set after the releaser was
 * added needs OnRTChange() before it is tracked.
 */
#include "corvane/utils/renderer/RenderTextureReleaser.h"

#include "engine/base/Console.h"
#include "engine/loop/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "support/StaticsFixture.h"

#include <memory>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvane::Utils {
namespace {

using Engine::RenderTexture;

// Create() is called up front so that a later false from IsCreated() means the texture was
// released, not that it never had resources.
std::shared_ptr<RenderTexture> CreatedTexture() {
    auto texture = std::make_shared<RenderTexture>(64, 64, 16);
    texture->Create();
    return texture;
}

class RenderTextureReleaserTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        object = Engine::GameObject::Create("camera");
        camera = object->AddComponent<Engine::Camera>();
    }

    RenderTextureReleaser* AddReleaser() { return object->AddComponent<RenderTextureReleaser>(); }

    Engine::GameObject* object = nullptr;
    Engine::Camera* camera = nullptr;
};

TEST_F(RenderTextureReleaserTest, TracksTheCamerasTargetWhenEnabled) {
    const auto target = CreatedTexture();
    camera->SetTargetTexture(target);
    auto* releaser = AddReleaser();
    EXPECT_EQ(releaser->renderTexture, target);
    EXPECT_TRUE(target->IsCreated());
}

TEST_F(RenderTextureReleaserTest, ACameraDrawingToTheScreenLeavesTheTrackingAlone) {
    auto* releaser = AddReleaser();
    EXPECT_EQ(releaser->renderTexture, nullptr);
    releaser->OnRTChange();
    EXPECT_EQ(releaser->renderTexture, nullptr);
}

TEST_F(RenderTextureReleaserTest, AChangedTargetReleasesTheOldTextureAndTracksTheNewOne) {
    const auto first = CreatedTexture();
    const auto second = CreatedTexture();
    camera->SetTargetTexture(first);
    auto* releaser = AddReleaser();
    camera->SetTargetTexture(second);
    releaser->OnRTChange();
    EXPECT_EQ(releaser->renderTexture, second);
    EXPECT_FALSE(first->IsCreated());
    // Releasing frees the resources but leaves the texture object alive, so the two states are
    // checked separately.
    EXPECT_FALSE(first->IsDestroyed());
    EXPECT_TRUE(second->IsCreated());
    EXPECT_EQ(camera->targetTexture(), second);
}

TEST_F(RenderTextureReleaserTest, RefreshWithTheTrackedTextureReleasesNothing) {
    const auto target = CreatedTexture();
    camera->SetTargetTexture(target);
    auto* releaser = AddReleaser();
    releaser->Refresh(target);
    // With the camera's target already tracked, this call has nothing to change; releasing here
    // would free a texture still being drawn to.
    releaser->OnRTChange();
    EXPECT_EQ(target->ReleaseCount(), 0);
    EXPECT_EQ(releaser->renderTexture, target);
}

TEST_F(RenderTextureReleaserTest, RefreshWithNullReleasesTheTrackedTextureAndTracksNothing) {
    const auto target = CreatedTexture();
    auto* releaser = AddReleaser();
    // The camera has no target in this test, so the tracked texture is put in by hand.
    releaser->renderTexture = target;
    releaser->Refresh(nullptr);
    EXPECT_EQ(target->ReleaseCount(), 1);
    EXPECT_EQ(releaser->renderTexture, nullptr);
}

TEST_F(RenderTextureReleaserTest, AForcedReleaseAlsoTakesTheTargetFromTheCamera) {
    // The unforced pass comes first and leaves the camera's target set; the second pass overwrites
    // it. The releaser made in the first pass is used again, and as it then tracks nothing,
    // OnRTChange() has to pick up the new target.
    for (const bool force : {false, true}) {
        SCOPED_TRACE(force);
        const auto target = CreatedTexture();
        camera->SetTargetTexture(target);
        auto* releaser = object->GetComponent<RenderTextureReleaser>();
        if (releaser == nullptr) {
            releaser = AddReleaser();
        }
        releaser->OnRTChange();
        releaser->DoRelease(force);
        EXPECT_FALSE(target->IsCreated());
        EXPECT_EQ(releaser->renderTexture, nullptr);
        // With force false the camera must still have its target, and with force true it must have
        // none, so one comparison covers both passes.
        EXPECT_EQ(camera->targetTexture() == nullptr, force);
    }
}

TEST_F(RenderTextureReleaserTest, AFailedReleaseIsLoggedAsAnErrorAndNotRaised) {
    const auto target = CreatedTexture();
    camera->SetTargetTexture(target);
    auto* releaser = AddReleaser();
    target->SetReleaseFailsForTests(true);
    Engine::ConsoleCapture console;
    EXPECT_NO_THROW(releaser->DoRelease(true));
    EXPECT_THAT(console.Texts(Engine::LogType::Error),
                ::testing::ElementsAre("System.InvalidOperationException: The render texture's resources could not "
                                       "be released."));
    // The camera loses its target even though the release failed, so the error must not cut the
    // forced release short.
    EXPECT_EQ(camera->targetTexture(), nullptr);
}

TEST_F(RenderTextureReleaserTest, DestructionReleasesAndTakesTheTargetFromTheCamera) {
    const auto target = CreatedTexture();
    camera->SetTargetTexture(target);
    auto* releaser = AddReleaser();
    Engine::Object::DestroyImmediate(releaser);
    EXPECT_FALSE(target->IsCreated());
    EXPECT_EQ(camera->targetTexture(), nullptr);
}

TEST_F(RenderTextureReleaserTest, QuittingReleasesTheTrackedTexture) {
    const auto target = CreatedTexture();
    camera->SetTargetTexture(target);
    AddReleaser();
    Engine::Application::Quit();
    EXPECT_FALSE(target->IsCreated());
    // An exact count catches a second release on the way out, which IsCreated() alone would not
    // show.
    EXPECT_EQ(target->ReleaseCount(), 1);
}

TEST_F(RenderTextureReleaserTest, WithoutACameraOnlyTheTrackedTextureIsReleased) {
    const auto texture = CreatedTexture();
    auto* releaser = Engine::GameObject::Create("plain")->AddComponent<RenderTextureReleaser>();
    releaser->renderTexture = texture;
    // With no camera to read from, OnRTChange() must keep the tracked texture instead of treating
    // the missing target as a change.
    releaser->OnRTChange();
    EXPECT_EQ(releaser->renderTexture, texture);
    releaser->DoRelease(true);
    EXPECT_FALSE(texture->IsCreated());
    EXPECT_EQ(releaser->renderTexture, nullptr);
}

} // namespace
} // namespace Corvane::Utils
