#pragma once

#include "corvane/modules/audio/AudioAgentRuntimeState.h"
#include "corvane/modules/audio/AudioData.h"
#include "corvane/modules/audio/AudioLoadRequest.h"
#include "corvane/modules/res/IResourceModule.h"
#include "engine/async/Task.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ObjRef.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <optional>
#include <string>

namespace Corvane {

class AudioCategory;
class IAudioModule;

// One sound source of a category, on a scene object of its own, with a small state machine: it
// loads a clip through the resource module, plays it, fades it out when it is given another, and
// keeps the latest request that came while it was busy. It holds one use of the location it loaded
// (none for a pooled clip) and gives it back once. Main thread only.
class AudioAgent : public std::enable_shared_from_this<AudioAgent> {
public:
    // The fade of a playing agent given a new clip.
    static constexpr float kFadeoutDuration = 0.2f;

    // A new agent, initialised with index 0, whose load of path has started.
    static std::shared_ptr<AudioAgent> Create(std::string path, bool bAsync, AudioCategory& audioCategory,
                                              bool bInPool = false);

    // The agent's scene object and sound source, named after the category's group and index and
    // routed to the agent's own mixer group, or to the category's when there is none.
    void Init(AudioCategory& audioCategory, int index = 0);

    // One load step; done when the clip plays, has failed, or the request was kept for later. A
    // step that raises ends the agent's load (the failure goes to the console) and serves the
    // request kept meanwhile.
    Engine::Task<void> Load(std::string path, bool bAsync, bool inPool = false);

    // With fadeOutTime above 0 a fade over that time (a running fade goes on as it is); otherwise
    // at once. Nothing once ended or without a source. The kept request stays.
    void Stop(float fadeOutTime = 0);
    void Pause();
    void UnPause();
    // Destroys the scene object and gives the held clip back; safe to call again.
    void Destroy();
    void Update(float elapseSeconds);

    int InstanceId() const noexcept { return m_InstanceId; }
    // Null when the agent holds no clip.
    const Corvane::AudioData* AudioData() const noexcept { return m_AudioData ? &*m_AudioData : nullptr; }
    float Duration() const noexcept { return m_Duration; }
    bool IsFree() const noexcept;
    Engine::AudioSource* AudioResource() const noexcept { return m_Source.Get(); }

    float Volume() const noexcept { return m_Volume; }
    // Only while the source exists. GameFrameworkException for a volume that is not a finite number.
    void SetVolume(float volume);
    float Length() const noexcept;
    Engine::Vector3 Position() const;
    void SetPosition(const Engine::Vector3& position);
    bool IsLoop() const noexcept;
    void SetIsLoop(bool loop);

    // For tests and diagnostics.
    AudioAgentRuntimeState RuntimeState() const noexcept { return m_AudioAgentRuntimeState; }
    const std::optional<AudioLoadRequest>& PendingAudioLoad() const noexcept { return m_PendingAudioLoad; }

private:
    friend class AudioCategory;

    bool IsPlaying() const noexcept;
    // pooled: the pool flag of the request this load serves; poolHit: the handle came from the pool.
    void OnAssetLoadComplete(const std::string& assetKey, const Engine::AssetHandle<Engine::AudioClip>& handle,
                             bool pooled, bool poolHit);
    void FadeStep(float elapseSeconds);
    void StartPendingLoad();
    void LoadFailed(const std::string& path);

    std::weak_ptr<IAudioModule> m_AudioModule;
    std::shared_ptr<IResourceModule> m_ResourceModule;
    int m_InstanceId = 0;
    Engine::ObjRef<Engine::AudioSource> m_Source;
    std::optional<Corvane::AudioData> m_AudioData;
    Engine::ObjRef<Engine::Transform> m_Transform;
    float m_Volume = 1;
    float m_Duration = 0;
    float m_FadeoutTimer = 0;
    // The running fade's full time: each step is a share of it.
    float m_FadeoutTime = kFadeoutDuration;
    bool m_InPool = false;
    bool m_Destroyed = false;
    AudioAgentRuntimeState m_AudioAgentRuntimeState = AudioAgentRuntimeState::None;
    std::optional<AudioLoadRequest> m_PendingAudioLoad;
};

} // namespace Corvane
