/*
 * Shares a list of agents among the play requests of one kind of audio. Play gives a request to
 * the first free slot, or else to the agent whose load is the oldest, and the agent does the
 * loading and fading itself. Slots may be null until Play fills them, so each loop over them tests
 * for that. Stop and Update reach the agents whether or not the category is enabled; the switch
 * holds back only new requests.
 */
#include "corvane/modules/audio/AudioCategory.h"

#include "corvane/core/GameFrameworkException.h"
#include "corvane/modules/audio/IAudioModule.h"
#include "corvane/modules/core/ModuleSystem.h"
#include "corvane/utils/Utility.h"
#include "engine/scene/GameObject.h"

namespace Corvane {

using Utils::Utility;

namespace {

constexpr std::size_t kSlotCapacity = 32;

} // namespace

AudioCategory::AudioCategory(int maxChannel, Engine::AudioMixer* audioMixer,
                             const Corvane::AudioGroupConfig& audioGroupConfig) {
    const std::shared_ptr<IAudioModule> module = ModuleSystem::GetModule<IAudioModule>();
    m_AudioMixer = audioMixer;
    m_AudioGroupConfig = audioGroupConfig;
    m_MaxChannel = maxChannel;
    // Checked before any scene object is created, so a failed construction leaves none behind.
    if (audioMixer == nullptr) {
        throw GameFrameworkException(*Utility::Text::Format(
            "There is no audio mixer for the category '{0}': none was given and the built-in resources hold no "
            "'AudioMixer'.",
            audioGroupConfig.Name()));
    }
    // Groups are looked up by the audio type's number, not its name: a type with value 2 asks for
    // "Master/2".
    auto matches = audioMixer->FindMatchingGroups(
        *Utility::Text::Format("Master/{0}", static_cast<int>(audioGroupConfig.AudioType)));
    if (matches.empty()) {
        // Every mixer has its "Master", so a category always finds a group.
        matches = audioMixer->FindMatchingGroups("Master");
    }
    m_AudioMixerGroup = matches.front();
    AudioAgents.reserve(kSlotCapacity);

    auto* object =
        Engine::GameObject::Create(*Utility::Text::Format("Audio Category - {0}", m_AudioMixerGroup->Name()));
    object->GetTransform()->SetParent(module != nullptr ? module->InstanceRoot() : nullptr);
    m_InstanceRoot = object->GetTransform();

    // Comes last because Init reads the category's mixer, group, configuration and root, which all
    // have to be set by then.
    for (int index = 0; index < m_MaxChannel; ++index) {
        auto agent = std::make_shared<AudioAgent>();
        agent->Init(*this, index);
        AudioAgents.push_back(std::move(agent));
    }
}

// Takes the agents as they are: none is initialised here, and no scene object is created for the
// category.
AudioCategory::AudioCategory(std::vector<std::shared_ptr<AudioAgent>> audioAgents)
    : AudioAgents(std::move(audioAgents)) {}

void AudioCategory::SetEnable(bool enable) {
    // Only the change from on to off stops the agents, at once and without a fade. Switching on
    // again does not resume what was playing.
    if (m_BEnable && !enable) {
        m_BEnable = false;
        for (const auto& agent : AudioAgents) {
            if (agent != nullptr) {
                agent->Stop(0);
            }
        }
        return;
    }
    m_BEnable = enable;
}

void AudioCategory::AddAudio(int num) {
    m_MaxChannel += num;
    for (int i = 0; i < num; ++i) {
        // An empty slot costs no scene object; Play creates its agent when it first picks the
        // slot.
        AudioAgents.push_back(nullptr);
    }
}

std::shared_ptr<AudioAgent> AudioCategory::Play(const std::string& path, bool bAsync, bool bInPool) {
    if (!m_BEnable) {
        return nullptr;
    }
    int chosen = -1;
    // Starts below 0 so that a busy agent with duration 0 can still be chosen. With durations 3, 8
    // and 5 the agent at index 1 is taken; on a tie the lower index stays.
    float longest = -1;
    for (std::size_t i = 0; i < AudioAgents.size(); ++i) {
        const std::shared_ptr<AudioAgent>& agent = AudioAgents[i];
        // An agent still loading its first clip holds no data and so counts as free.
        if (agent == nullptr || agent->AudioData() == nullptr || !agent->AudioData()->AsyncHandle().IsValid() ||
            agent->IsFree()) {
            chosen = static_cast<int>(i);
            break;
        }
        if (agent->Duration() > longest) {
            chosen = static_cast<int>(i);
            longest = agent->Duration();
        }
    }
    // Happens when the category has no slots at all.
    if (chosen < 0) {
        return nullptr;
    }
    // A reference to the list's element, so that an agent created below is stored in the slot.
    std::shared_ptr<AudioAgent>& slot = AudioAgents[static_cast<std::size_t>(chosen)];
    if (slot != nullptr) {
        slot->Load(path, bAsync, bInPool).Forget();
    } else {
        slot = AudioAgent::Create(path, bAsync, *this, bInPool);
    }
    return slot;
}

void AudioCategory::Stop(float fadeOutTime) {
    for (const auto& agent : AudioAgents) {
        if (agent != nullptr) {
            agent->Stop(fadeOutTime);
        }
    }
}

void AudioCategory::Update(float elapseSeconds) {
    // The size is read on each round, so slots added by an update are reached in the same pass.
    for (std::size_t i = 0; i < AudioAgents.size(); ++i) {
        // By index and held: an update may start loads that change the slots.
        if (const std::shared_ptr<AudioAgent> agent = AudioAgents[i]; agent != nullptr) {
            agent->Update(elapseSeconds);
        }
    }
}

} // namespace Corvane
