/*
 * Plays one clip at a time on a scene object of its own, moving through loading, playing, fading
 * out and end. A request enters through Load and reaches the source in OnAssetLoadComplete; one
 * that comes while the agent is busy waits in a single pending slot, which is served when the
 * current load or fade finishes. Update must be called regularly, because fades and the natural
 * end of a clip are noticed only there. Whoever ends a load also settles who gives back its use of
 * the location: the agent's AudioData, the clip pool, or the load itself.
 */
#include "corvane/modules/audio/AudioAgent.h"

#include "corvane/core/GameFrameworkException.h"
#include "corvane/modules/audio/AudioCategory.h"
#include "corvane/modules/audio/IAudioModule.h"
#include "corvane/modules/core/ModuleSystem.h"
#include "corvane/utils/Utility.h"
#include "engine/assets/AssetHandleAwaiter.h"
#include "engine/base/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Corvane {

using Engine::AssetHandle;
using Engine::AudioClip;
using Utils::Utility;

std::shared_ptr<AudioAgent> AudioAgent::Create(std::string path, bool bAsync, AudioCategory& audioCategory,
                                               bool bInPool) {
    // Load calls shared_from_this, so the agent has to be owned by a shared_ptr before its load
    // starts.
    auto agent = std::make_shared<AudioAgent>();
    agent->Init(audioCategory, 0);
    agent->Load(std::move(path), bAsync, bInPool).Forget();
    return agent;
}

void AudioAgent::Init(AudioCategory& audioCategory, int index) {
    m_AudioModule = ModuleSystem::GetModule<IAudioModule>();
    m_ResourceModule = ModuleSystem::GetModule<IResourceModule>();

    const Engine::AudioMixerGroup* categoryGroup = audioCategory.AudioMixerGroup();
    const std::string groupName = categoryGroup != nullptr ? categoryGroup->Name() : std::string();
    auto* object =
        Engine::GameObject::Create(*Utility::Text::Format("Audio Agent Helper - {0} - {1}", groupName, index));
    object->GetTransform()->SetParent(audioCategory.InstanceRoot());
    m_Transform = object->GetTransform();

    auto* source = object->AddComponent<Engine::AudioSource>();
    source->playOnAwake = false;
    m_Source = source;

    // A category built from a list has no mixer: its agents play straight to the bus.
    Engine::AudioMixerGroup* output = audioCategory.AudioMixerGroup();
    if (const Engine::AudioMixer* mixer = audioCategory.AudioMixer(); mixer != nullptr) {
        // With group name "Music" and index 2 the path looked up is "Master/Music/Music - 2". The
        // first match wins; with no match the agent stays on the category's own group.
        const std::string agentGroup = *Utility::Text::Format("{0} - {1}", groupName, index);
        const auto matches = mixer->FindMatchingGroups(*Utility::Text::Format("Master/{0}/{1}", groupName, agentGroup));
        if (!matches.empty()) {
            output = matches.front();
        }
    }
    source->outputAudioMixerGroup = output;
    if (const Corvane::AudioGroupConfig* config = audioCategory.AudioGroupConfig(); config != nullptr) {
        source->rolloffMode = config->audioRolloffMode;
        source->minDistance = config->minDistance;
        source->maxDistance = config->maxDistance;
    }
    m_InstanceId = source->GetInstanceID();
}

Engine::Task<void> AudioAgent::Load(std::string path, bool bAsync, bool inPool) {
    // The agent must outlive a load that waits across frames.
    const std::shared_ptr<AudioAgent> self = shared_from_this();
    m_InPool = inPool;
    // A busy agent never starts a second load. The request overwrites the one kept before, so when
    // B and then C arrive while A plays, A fades out and only C is played.
    if (m_AudioAgentRuntimeState == AudioAgentRuntimeState::Loading ||
        m_AudioAgentRuntimeState == AudioAgentRuntimeState::Playing ||
        m_AudioAgentRuntimeState == AudioAgentRuntimeState::FadingOut) {
        m_PendingAudioLoad = AudioLoadRequest{path, bAsync, inPool};
        // Only a playing clip needs a push. A load looks at the kept request when it completes,
        // and a running fade serves it at its end.
        if (m_AudioAgentRuntimeState == AudioAgentRuntimeState::Playing) {
            Stop(kFadeoutDuration);
        }
        co_return;
    }
    // Restarts the age that AudioCategory::Play compares when it looks for an agent to take over.
    m_Duration = 0;
    if (path.empty()) {
        co_return;
    }
    // A clip found in the pool plays without a request to the resource module, so this path takes
    // no use that would have to be given back.
    if (const auto module = m_AudioModule.lock(); m_InPool && module != nullptr) {
        const IAudioModule::ClipPool& pool = module->AudioClipPool();
        if (const auto pooled = pool.find(path); pooled != pool.end()) {
            OnAssetLoadComplete(path, pooled->second, true, true);
            co_return;
        }
    }
    try {
        AssetHandle<AudioClip> handle;
        if (bAsync) {
            // Set before the load begins, so that a request arriving during the wait is kept
            // instead of starting a load beside this one.
            m_AudioAgentRuntimeState = AudioAgentRuntimeState::Loading;
            handle = m_ResourceModule->LoadAssetAsyncHandle<AudioClip>(path);
            if (!handle.IsDone()) {
                handle = co_await Engine::WaitForCompletionAsync(handle);
            }
        } else {
            handle = m_ResourceModule->LoadAssetSyncHandle<AudioClip>(path);
        }
        // The pool flag of this request, not of one that came while it loaded.
        OnAssetLoadComplete(path, handle, inPool, false);
    } catch (...) {
        // Left in Loading the agent would take every later request as pending and never serve one.
        Engine::Console::LogException(std::current_exception());
        LoadFailed(path);
    }
}

void AudioAgent::LoadFailed(const std::string& path) {
    Engine::Console::LogError(*Utility::Text::Format("The audio agent could not load '{0}'.", path));
    // The state must leave Loading first: while it is Loading, Load would only put the pending
    // request back into its slot.
    m_AudioAgentRuntimeState = AudioAgentRuntimeState::End;
    StartPendingLoad();
}

// Settles a finished load in a fixed order: the pool takes its share, then a destroyed agent or a
// newer request discards the clip, and only then is it played. Each early return first gives back
// a use that neither the pool nor AudioData will hold.
void AudioAgent::OnAssetLoadComplete(const std::string& assetKey, const AssetHandle<AudioClip>& handle, bool pooled,
                                     bool poolHit) {
    const auto module = m_AudioModule.lock();
    if (pooled && !poolHit && module != nullptr) {
        IAudioModule::ClipPool& pool = module->AudioClipPool();
        // Two agents can miss the pool for the same path and both load it. The first one's handle
        // goes in; for the second emplace changes nothing and answers false.
        if (!pool.emplace(assetKey, handle).second) {
            // The pool's own use holds the clip; this load's use would never be given back.
            m_ResourceModule->UnloadAsset(assetKey);
        }
    }
    // Only reports the failure. The null clip goes on through the steps below, and the agent ends
    // up in End because the source has no clip to play.
    if (handle.IsDone() && handle.Result() == nullptr) {
        Engine::Console::LogError(
            *Utility::Text::Format("Audio clip '{0}' did not load: {1}", assetKey, handle.Error()));
    }
    if (m_Destroyed) {
        // Nobody will recycle what a destroyed agent holds.
        if (!pooled && !poolHit) {
            m_ResourceModule->UnloadAsset(assetKey);
        }
        return;
    }
    // A newer request came during the load, so this clip is never played. A pooled clip stays in
    // the pool for later requests; any other is unloaded at once.
    if (m_PendingAudioLoad.has_value()) {
        if (!pooled) {
            m_ResourceModule->UnloadAsset(assetKey);
        }
        m_AudioAgentRuntimeState = AudioAgentRuntimeState::End;
        StartPendingLoad();
        return;
    }
    // The clip played before is held until its replacement has arrived, and its use is given back
    // here, once.
    if (m_AudioData.has_value()) {
        m_AudioData->RecycleToPool();
        m_AudioData.reset();
    }
    m_AudioData = AudioData::Alloc(handle, pooled, assetKey, m_ResourceModule);
    Engine::AudioSource* source = m_Source.Get();
    if (source == nullptr) {
        m_AudioAgentRuntimeState = AudioAgentRuntimeState::End;
        return;
    }
    source->SetClip(handle.Result());
    if (source->clip() != nullptr) {
        // A fade asked for while the clip loaded must not leave the new clip at its faded volume.
        source->volume = m_Volume;
        source->Play();
        m_AudioAgentRuntimeState = AudioAgentRuntimeState::Playing;
    } else {
        m_AudioAgentRuntimeState = AudioAgentRuntimeState::End;
    }
}

void AudioAgent::StartPendingLoad() {
    if (!m_PendingAudioLoad.has_value()) {
        return;
    }
    // The slot is emptied before Load runs, because Load may store a request in it again, and a
    // request left behind would be served twice.
    AudioLoadRequest request = std::move(*m_PendingAudioLoad);
    m_PendingAudioLoad.reset();
    Load(std::move(request.Path), request.BAsync, request.BInPool).Forget();
}

void AudioAgent::Update(float elapseSeconds) {
    if (m_AudioAgentRuntimeState == AudioAgentRuntimeState::FadingOut) {
        FadeStep(elapseSeconds);
    } else if (m_AudioAgentRuntimeState == AudioAgentRuntimeState::Playing && !IsPlaying()) {
        m_AudioAgentRuntimeState = AudioAgentRuntimeState::End;
    }
    // Counts in every state, so it is the time since the last accepted load began, not the
    // position within the clip.
    m_Duration += elapseSeconds;
}

void AudioAgent::FadeStep(float elapseSeconds) {
    Engine::AudioSource* source = m_Source.Get();
    if (m_FadeoutTimer > 0) {
        m_FadeoutTimer -= elapseSeconds;
        // A share of the fade's own time, so that a fade of any length starts at the volume and ends at 0.
        if (source != nullptr) {
            // With a volume of 0.8 and a fade of 0.2 seconds, a first step of 0.05 leaves 0.15 on
            // the timer and sets 0.15 * 0.8 / 0.2 = 0.6. The step that uses up the timer sets 0,
            // and the source is stopped on the update after it.
            source->volume = std::max(m_FadeoutTimer, 0.0f) * m_Volume / m_FadeoutTime;
        }
        return;
    }
    // Stopping comes first because it moves the state to End, where Load accepts the pending
    // request. The volume is put back last, when the faded clip can no longer be heard.
    Stop(0);
    StartPendingLoad();
    if (Engine::AudioSource* restored = m_Source.Get(); restored != nullptr) {
        restored->volume = m_Volume;
    }
}

void AudioAgent::Stop(float fadeOutTime) {
    Engine::AudioSource* source = m_Source.Get();
    if (m_AudioAgentRuntimeState == AudioAgentRuntimeState::End || source == nullptr) {
        return;
    }
    if (fadeOutTime > 0) {
        // Timer and full time are set together and only at the start of a fade. Restarting them
        // midway would make the volume jump back up.
        if (m_AudioAgentRuntimeState != AudioAgentRuntimeState::FadingOut) {
            m_FadeoutTimer = fadeOutTime;
            m_FadeoutTime = fadeOutTime;
            m_AudioAgentRuntimeState = AudioAgentRuntimeState::FadingOut;
        }
        return;
    }
    source->Stop();
    m_AudioAgentRuntimeState = AudioAgentRuntimeState::End;
}

void AudioAgent::Pause() {
    if (Engine::AudioSource* source = m_Source.Get(); source != nullptr) {
        source->Pause();
    }
}

void AudioAgent::UnPause() {
    if (Engine::AudioSource* source = m_Source.Get(); source != nullptr) {
        source->UnPause();
    }
}

void AudioAgent::Destroy() {
    // Marked first of all: a load still waiting keeps the agent alive and checks this flag when it
    // completes, so that it gives its clip back instead of playing it.
    m_Destroyed = true;
    if (Engine::AudioSource* source = m_Source.Get(); source != nullptr) {
        // The object goes at the end of the frame; the frame's mix must not hear it.
        source->Stop();
    }
    if (Engine::Transform* transform = m_Transform.Get(); transform != nullptr) {
        Engine::Object::Destroy(transform->GetGameObject());
    }
    if (m_AudioData.has_value()) {
        m_AudioData->RecycleToPool();
        m_AudioData.reset();
    }
}

// An agent that has not loaded anything yet is in None and is not free by this test;
// AudioCategory::Play picks it because it holds no data.
bool AudioAgent::IsFree() const noexcept {
    return m_Source == nullptr || m_AudioAgentRuntimeState == AudioAgentRuntimeState::End;
}

bool AudioAgent::IsPlaying() const noexcept {
    const Engine::AudioSource* source = m_Source.Get();
    return source != nullptr && source->isPlaying();
}

void AudioAgent::SetVolume(float volume) {
    if (!std::isfinite(volume)) {
        throw GameFrameworkException(*Utility::Text::Format("Volume must be a finite number, not {0}.", volume));
    }
    if (Engine::AudioSource* source = m_Source.Get(); source != nullptr) {
        // Keeps the unfaded volume, which fades scale down from and new clips start at. Set during
        // a fade, it is heard in full until the next fade step scales it.
        m_Volume = volume;
        source->volume = volume;
    }
}

float AudioAgent::Length() const noexcept {
    const Engine::AudioSource* source = m_Source.Get();
    const AudioClip* clip = source != nullptr ? source->clip() : nullptr;
    // Without a source or a clip the length is 0, so a caller that divides by it has to check
    // first.
    return clip != nullptr ? clip->length() : 0.0f;
}

Engine::Vector3 AudioAgent::Position() const {
    return m_Transform->position();
}

void AudioAgent::SetPosition(const Engine::Vector3& position) {
    m_Transform->SetPosition(position);
}

bool AudioAgent::IsLoop() const noexcept {
    const Engine::AudioSource* source = m_Source.Get();
    return source != nullptr && source->loop;
}

void AudioAgent::SetIsLoop(bool loop) {
    if (Engine::AudioSource* source = m_Source.Get(); source != nullptr) {
        // The flag lives on the source, which is reused from clip to clip, so loading another clip
        // does not clear it.
        source->loop = loop;
    }
}

} // namespace Corvane
