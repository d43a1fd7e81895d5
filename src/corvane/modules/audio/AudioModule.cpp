/*
 * Turns calls on the audio module into work for one AudioCategory per audio type, the mixer's
 * parameters, the listener's volume and a pool of preloaded clips. Initialize builds the
 * categories from their records and has to succeed before any call that goes through
 * RequireCategory; Update then advances them. Master volume and enable act on the listener, while
 * category volumes become decibels on the mixer. A pool entry stands for one use of its location
 * at the resource module, which RemoveClipFromPool and CleanSoundPool give back.
 */
#include "corvane/modules/audio/AudioModule.h"

#include "corvane/core/GameFrameworkException.h"
#include "corvane/modules/core/ModuleSystem.h"
#include "corvane/modules/settings/Settings.h"
#include "corvane/utils/Utility.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioListener.h"
#include "engine/base/Console.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Corvane {

// The names matter: ModuleSystem::GetModule drops the first letter of "IAudioModule" and looks up
// "Corvane.AudioModule".
ENGINE_DEFINE_TYPE(IAudioModule, Engine::Type::Interface<IAudioModule>("Corvane", "IAudioModule"))
ENGINE_DEFINE_TYPE(AudioModule, Engine::Type::Class<AudioModule>("Corvane", "AudioModule")
                                    .Base<Module>()
                                    .Base<IUpdateModule>()
                                    .Base<IAudioModule>()
                                    .Creates<Module>())

using Utils::Utility;

namespace {

// Written to the mixer when music goes off, and the level MusicEnable must find exceeded. A volume
// at the floor of 0.0001 also comes to -80, so music turned down that far reads as off.
constexpr float kSilentDecibels = -80;

// A volume of 1 gives 0 dB, 0.5 about -6 and 0.1 gives -20.
float ToDecibels(float volume) {
    return static_cast<float>(20.0 * std::log10(static_cast<double>(volume)));
}

// Callers run this before they store anything. Clamping could not replace it: NaN compares false
// with both bounds.
void RequireFinite(float volume) {
    if (!std::isfinite(volume)) {
        throw GameFrameworkException(*Utility::Text::Format("Volume must be a finite number, not {0}.", volume));
    }
}

} // namespace

// Without audio settings, nullopt goes on to Initialize, which throws.
void AudioModule::OnInit() {
    m_ResourceModule = ModuleSystem::GetModule<IResourceModule>();
    const Corvane::AudioSetting* setting = Settings::AudioSetting();
    Initialize(setting != nullptr ? std::optional(setting->audioGroupConfigs) : std::nullopt);
}

// Agents stop first, since one may still be playing a pooled clip.
void AudioModule::Shutdown() {
    StopAll(0);
    CleanSoundPool();
}

void AudioModule::Update(float elapseSeconds, float) {
    for (const auto& category : m_AudioCategories) {
        if (category != nullptr) {
            category->Update(elapseSeconds);
        }
    }
}

void AudioModule::SetVolume(float volume) {
    RequireFinite(volume);
    m_Volume = volume;
    Engine::AudioListener::SetVolume(m_Volume);
}

// m_Volume is left alone while off: at 0.4, disabling sends 0 to the listener and enabling sends
// 0.4 again.
void AudioModule::SetEnable(bool enable) {
    m_Enable = enable;
    Engine::AudioListener::SetVolume(m_Enable ? m_Volume : 0);
}

// The floor keeps the logarithm finite. The clamped value is what the getters return: setting 0
// stores 0.0001 and sends -80 dB, setting 3 stores 1 and sends 0 dB. Without a mixer the value is
// still stored.
void AudioModule::SetCategoryVolume(AudioType type, const char* parameter, float volume) {
    RequireFinite(volume);
    const float kept = std::clamp(volume, 0.0001f, 1.0f);
    m_CategoriesVolume[static_cast<std::size_t>(type)] = kept;
    if (Engine::AudioMixer* mixer = m_AudioMixer.Get(); mixer != nullptr) {
        mixer->SetFloat(parameter, ToDecibels(kept));
    }
}

// Reads the mixer, not the category's flag as the sound and UI sound getters do; no mixer or no
// such parameter counts as off.
bool AudioModule::MusicEnable() const {
    float decibels = 0;
    const Engine::AudioMixer* mixer = m_AudioMixer.Get();
    return mixer != nullptr && mixer->GetFloat(kMusicVolumeName, decibels) && decibels > kSilentDecibels;
}

// The category comes first, so a missing one throws before the mixer is touched. Enabling restores
// the stored volume: 0.5 goes back as about -6 dB.
void AudioModule::SetMusicEnable(bool enable) {
    RequireCategory(AudioType::Music).SetEnable(enable);
    if (Engine::AudioMixer* mixer = m_AudioMixer.Get(); mixer != nullptr) {
        // Unclamped: a record's volume of 0 gives minus infinity, which the mixer takes as silence.
        mixer->SetFloat(kMusicVolumeName, enable ? ToDecibels(m_CategoriesVolume[0]) : kSilentDecibels);
    }
}

bool AudioModule::SoundEnable() const {
    return RequireCategory(AudioType::Sound).Enable();
}

void AudioModule::SetSoundEnable(bool enable) {
    RequireCategory(AudioType::Sound).SetEnable(enable);
}

bool AudioModule::UISoundEnable() const {
    return RequireCategory(AudioType::UISound).Enable();
}

void AudioModule::SetUISoundEnable(bool enable) {
    RequireCategory(AudioType::UISound).SetEnable(enable);
}

void AudioModule::Initialize(std::optional<std::vector<AudioGroupConfig>> audioGroupConfigs,
                             Engine::Transform* instanceRoot, Engine::AudioMixer* audioMixer) {
    // The first root stays for good: a root passed to a later call is ignored.
    if (m_InstanceRoot == nullptr) {
        m_InstanceRoot = instanceRoot;
    }
    if (!audioGroupConfigs.has_value()) {
        throw GameFrameworkException("AudioGroupConfig[] is invalid.");
    }
    // Kept for Restart as well as for the search below.
    m_AudioGroupConfigs = std::move(audioGroupConfigs);
    if (m_InstanceRoot == nullptr) {
        Engine::GameObject* root = Engine::GameObject::Create("[AudioModule Instances]");
        // A new object is unscaled already: its local scale is one.
        Engine::Object::DontDestroyOnLoad(root);
        m_InstanceRoot = root->GetTransform();
    }
    if (audioMixer != nullptr) {
        m_AudioMixer = audioMixer;
    }
    // The built-in mixer is only a fallback: a mixer passed in wins, then the one from an earlier
    // call.
    if (m_AudioMixer == nullptr) {
        m_AudioMixer = Engine::Resources::Load<Engine::AudioMixer>("AudioMixer");
    }
    // The categories replaced must not go on playing, out of reach of Stop, nor hold their clips.
    DestroyCategories();
    // The first record of a type is used and further ones are ignored. If the Sound record is
    // missing, Music is already built when this throws, and the Sound and UISound slots stay null.
    for (int value = 0; value < static_cast<int>(AudioType::Max); ++value) {
        const auto type = static_cast<AudioType>(value);
        const auto record = std::find_if(m_AudioGroupConfigs->begin(), m_AudioGroupConfigs->end(),
                                         [type](const AudioGroupConfig& config) { return config.AudioType == type; });
        if (record == m_AudioGroupConfigs->end()) {
            throw GameFrameworkException(
                *Utility::Text::Format("There is no AudioGroupConfig for the audio type {0}.", type));
        }
        m_AudioCategories[static_cast<std::size_t>(value)] =
            std::make_unique<AudioCategory>(record->AgentHelperCount(), m_AudioMixer.Get(), *record);
        m_CategoriesVolume[static_cast<std::size_t>(value)] = record->Volume();
    }
}

// Agents and root are reached through the category, so its slot is reset last. Empty slots are
// skipped, which makes a repeated call harmless.
void AudioModule::DestroyCategories() {
    for (auto& category : m_AudioCategories) {
        if (category == nullptr) {
            continue;
        }
        for (const auto& agent : category->AudioAgents) {
            if (agent != nullptr) {
                agent->Destroy();
            }
        }
        if (Engine::Transform* root = category->InstanceRoot(); root != nullptr) {
            Engine::Object::Destroy(root->GetGameObject());
        }
        category.reset();
    }
}

// Keeps the root and the mixer. Initialize takes its records by value, so it works on a copy of
// the member passed here. Before any Initialize there are no records and this throws.
void AudioModule::Restart() {
    CleanSoundPool();
    DestroyCategories();
    Initialize(m_AudioGroupConfigs);
}

// A negative type turns into a huge index, so it yields null just as Max does.
AudioCategory* AudioModule::Category(AudioType type) const {
    const auto index = static_cast<std::size_t>(type);
    return index < m_AudioCategories.size() ? m_AudioCategories[index].get() : nullptr;
}

AudioCategory& AudioModule::RequireCategory(AudioType type) const {
    // The range is checked on the number before indexing, and the message shows the number because
    // such a value may have no name.
    const int value = static_cast<int>(type);
    if (value < 0 || value >= static_cast<int>(AudioType::Max)) {
        throw GameFrameworkException(*Utility::Text::Format("The audio type {0} names no category.", value));
    }
    AudioCategory* category = m_AudioCategories[static_cast<std::size_t>(value)].get();
    if (category == nullptr) {
        throw GameFrameworkException(*Utility::Text::Format("The {0} category is not built.", type));
    }
    return *category;
}

// The volume is checked before the category is asked, so a bad one starts no clip. Loop and volume
// are set on the agent after it has taken the request.
std::shared_ptr<AudioAgent> AudioModule::Play(AudioType type, std::string path, bool bLoop, float volume, bool bAsync,
                                              bool bInPool) {
    RequireFinite(volume);
    std::shared_ptr<AudioAgent> agent = RequireCategory(type).Play(path, bAsync, bInPool);
    if (agent != nullptr) {
        agent->SetIsLoop(bLoop);
        agent->SetVolume(volume);
    }
    return agent;
}

void AudioModule::Stop(AudioType type, float fadeOutTime) {
    RequireCategory(type).Stop(fadeOutTime);
}

// Walks the slots instead of using RequireCategory, so Shutdown also works when some categories
// were never built.
void AudioModule::StopAll(float fadeOutTime) {
    for (const auto& category : m_AudioCategories) {
        if (category != nullptr) {
            category->Stop(fadeOutTime);
        }
    }
}

void AudioModule::PutInAudioPool(const std::vector<std::string>& list) {
    // A weak reference, so a pending load neither keeps the module alive nor calls into a
    // destroyed one.
    const std::weak_ptr<AudioModule> self = weak_from_this();
    for (const std::string& location : list) {
        if (m_AudioClipPool.contains(location)) {
            continue;
        }
        const auto handle = m_ResourceModule->LoadAssetAsyncHandle<Engine::AudioClip>(location);
        handle.Completed() += [self, location](Engine::AssetHandle<Engine::AudioClip> done) {
            if (const auto module = self.lock(); module != nullptr) {
                module->PoolLoadCompleted(location, done);
            }
        };
    }
}

// Two requests for a location can both start loading before either is pooled. The first to
// complete is stored; for the second, emplace inserts nothing and its use is given back, leaving
// one.
void AudioModule::PoolLoadCompleted(const std::string& location, const Engine::AssetHandle<Engine::AudioClip>& handle) {
    if (handle.Result() == nullptr) {
        Engine::Console::LogError(
            *Utility::Text::Format("Audio clip '{0}' did not load into the pool: {1}", location, handle.Error()));
    }
    if (!m_AudioClipPool.emplace(location, handle).second) {
        // Pooled meanwhile: the pool holds one use of the location, this load's would never go back.
        m_ResourceModule->UnloadAsset(location);
    }
}

void AudioModule::RemoveClipFromPool(const std::vector<std::string>& list) {
    for (const std::string& location : list) {
        // A location that is not pooled, or is listed twice, must not give back a use held
        // elsewhere.
        if (m_AudioClipPool.contains(location)) {
            m_ResourceModule->UnloadAsset(location);
            m_AudioClipPool.erase(location);
        }
    }
}

void AudioModule::CleanSoundPool() {
    for (const auto& [location, handle] : m_AudioClipPool) {
        m_ResourceModule->UnloadAsset(location);
    }
    // Emptied along with the uses given back, so a second call unloads nothing.
    m_AudioClipPool.clear();
}

} // namespace Corvane
