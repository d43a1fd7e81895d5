#pragma once

#include "corvane/modules/audio/AudioAgent.h"
#include "corvane/modules/audio/AudioGroupConfig.h"
#include "engine/audio/AudioMixer.h"
#include "engine/scene/ObjRef.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvane {

// One audio category (music, sound or UI sound): a scene object under the module's root, routed to
// the mixer group "Master/<type>" (or "Master"), and a list of agent slots that new clips are
// given to: the first free agent, or else the busy one that has played longest. Main thread only.
class AudioCategory {
public:
    // Builds the category and maxChannel agents, routed to "Master" when the mixer has no group for
    // the category. GameFrameworkException when there is no mixer.
    AudioCategory(int maxChannel, Engine::AudioMixer* audioMixer, const Corvane::AudioGroupConfig& audioGroupConfig);
    // Takes the list as the slots; no mixer, group, record or scene object.
    explicit AudioCategory(std::vector<std::shared_ptr<AudioAgent>> audioAgents);

    Engine::AudioMixer* AudioMixer() const noexcept { return m_AudioMixer.Get(); }
    Engine::AudioMixerGroup* AudioMixerGroup() const noexcept { return m_AudioMixerGroup.Get(); }
    // Null for a category built from a list.
    const Corvane::AudioGroupConfig* AudioGroupConfig() const noexcept {
        return m_AudioGroupConfig ? &*m_AudioGroupConfig : nullptr;
    }
    Engine::Transform* InstanceRoot() const noexcept { return m_InstanceRoot.Get(); }

    bool Enable() const noexcept { return m_BEnable; }
    // Turning a category off stops all its agents at once.
    void SetEnable(bool enable);

    // Appends num empty slots.
    void AddAudio(int num);
    // The agent that now loads path, or null when the category is off or has no slots.
    std::shared_ptr<AudioAgent> Play(const std::string& path, bool bAsync, bool bInPool = false);
    void Stop(float fadeOutTime = 0);
    void Update(float elapseSeconds);

    // The slots, in order; an empty slot is null.
    std::vector<std::shared_ptr<AudioAgent>> AudioAgents;

private:
    Engine::ObjRef<Engine::AudioMixer> m_AudioMixer;
    Engine::ObjRef<Engine::AudioMixerGroup> m_AudioMixerGroup;
    std::optional<Corvane::AudioGroupConfig> m_AudioGroupConfig;
    int m_MaxChannel = 0;
    bool m_BEnable = true;
    Engine::ObjRef<Engine::Transform> m_InstanceRoot;
};

} // namespace Corvane
