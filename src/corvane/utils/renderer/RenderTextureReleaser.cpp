/*
 * Remembers the texture the camera draws into and releases it on a change or at shutdown. Awake
 * looks up the camera that the other methods work on; OnEnable and OnRTChange then lead to
 * Refresh, which lets go of the old texture before it tracks the new one.
 */
#include "corvane/utils/renderer/RenderTextureReleaser.h"

#include "engine/base/Console.h"
#include "engine/base/Exception.h"
#include "engine/scene/ComponentType.h"

#include <exception>

namespace Corvane::Utils {

ENGINE_DEFINE_COMPONENT(RenderTextureReleaser, "Corvane.Utils", Engine::MonoBehaviour)

void RenderTextureReleaser::Awake() {
    m_Camera = GetComponent<Engine::Camera>();
}

void RenderTextureReleaser::OnEnable() {
    OnRTChange();
}

void RenderTextureReleaser::OnDestroy() {
    DoRelease(true);
}

void RenderTextureReleaser::OnApplicationQuit() {
    DoRelease(true);
}

void RenderTextureReleaser::OnRTChange() {
    if (Engine::Camera* camera = m_Camera.Get(); camera != nullptr && camera->targetTexture() != nullptr) {
        Refresh(camera->targetTexture());
    }
}

void RenderTextureReleaser::Refresh(const std::shared_ptr<Engine::RenderTexture>& rt) {
    // Without this check, enabling the component again would release the texture the camera is
    // still drawing into.
    if (rt == renderTexture) {
        return;
    }
    DoRelease(false);
    if (rt != nullptr) {
        renderTexture = rt;
    }
}

void RenderTextureReleaser::DoRelease(bool force) {
    try {
        if (Engine::Camera* camera = m_Camera.Get(); force && camera != nullptr) {
            camera->SetTargetTexture(nullptr);
        }
        if (renderTexture != nullptr) {
            renderTexture->Release();
            // Cleared so that a later call, such as OnDestroy after OnApplicationQuit, does not
            // release it twice.
            renderTexture = nullptr;
        }
    } catch (...) {
        Engine::Console::LogError(Engine::DescribeException(std::current_exception()));
    }
}

} // namespace Corvane::Utils
