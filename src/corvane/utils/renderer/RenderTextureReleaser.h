#pragma once

#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/ObjRef.h"

#include <memory>

namespace Corvane::Utils {

// Sits on a camera and frees the device resources of the texture the camera last drew into, when
// the camera moves to another texture (tell it with OnRTChange), and when it goes away or the
// application quits. Failures to free are logged, never raised.
class RenderTextureReleaser final : public Engine::MonoBehaviour {
    ENGINE_COMPONENT(RenderTextureReleaser)
public:
    RenderTextureReleaser() = default;
    RenderTextureReleaser(const RenderTextureReleaser& other) = default;

    // The texture being tracked; null at first unless set in the editor.
    std::shared_ptr<Engine::RenderTexture> renderTexture;

    // Tracks the camera's current target texture, if it has one.
    void OnRTChange();
    // Releases the tracked texture and tracks rt instead; nothing when rt is already tracked.
    void Refresh(const std::shared_ptr<Engine::RenderTexture>& rt);
    // Releases the tracked texture and stops tracking it; with force the camera also stops drawing
    // into a texture.
    void DoRelease(bool force = false);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    Engine::ObjRef<Engine::Camera> m_Camera;
};

} // namespace Corvane::Utils
