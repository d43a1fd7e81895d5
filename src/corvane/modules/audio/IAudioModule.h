#pragma once

#include "corvane/modules/audio/AudioAgent.h"
#include "corvane/modules/audio/AudioGroupConfig.h"
#include "corvane/modules/audio/AudioType.h"
#include "engine/assets/AssetHandle.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Type.h"
#include "engine/scene/Transform.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvane {

// The framework's sound service: a master volume and enable (the listener's volume), a volume and
// an enable per category (the mixer's exposed parameters and the categories' own flags), play and
// stop by category, and a pool of preloaded clips named by location. Volumes must be finite
// numbers: anything else raises GameFrameworkException and changes nothing. Main thread only.
class IAudioModule {
    ENGINE_TYPE(IAudioModule)
public:
    using ClipPool = std::map<std::string, Engine::AssetHandle<Engine::AudioClip>>;

    virtual ~IAudioModule() = default;

    virtual float Volume() const = 0;
    virtual void SetVolume(float volume) = 0;
    virtual bool Enable() const = 0;
    virtual void SetEnable(bool enable) = 0;
    virtual float MusicVolume() const = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual float SoundVolume() const = 0;
    virtual void SetSoundVolume(float volume) = 0;
    virtual float UISoundVolume() const = 0;
    virtual void SetUISoundVolume(float volume) = 0;
    virtual bool MusicEnable() const = 0;
    virtual void SetMusicEnable(bool enable) = 0;
    virtual bool SoundEnable() const = 0;
    virtual void SetSoundEnable(bool enable) = 0;
    virtual bool UISoundEnable() const = 0;
    virtual void SetUISoundEnable(bool enable) = 0;
    virtual Engine::AudioMixer* AudioMixer() const = 0;
    virtual Engine::Transform* InstanceRoot() const = 0;
    virtual ClipPool& AudioClipPool() = 0;
    virtual void SetAudioClipPool(ClipPool audioClipPool) = 0;

    // No records (nullopt) raise GameFrameworkException "AudioGroupConfig[] is invalid.".
    virtual void Initialize(std::optional<std::vector<AudioGroupConfig>> audioGroupConfigs,
                            Engine::Transform* instanceRoot = nullptr, Engine::AudioMixer* audioMixer = nullptr) = 0;
    virtual void Restart() = 0;
    // A type that names no category raises GameFrameworkException.
    virtual std::shared_ptr<AudioAgent> Play(AudioType type, std::string path, bool bLoop = false, float volume = 1,
                                             bool bAsync = false, bool bInPool = false) = 0;
    virtual void Stop(AudioType type, float fadeOutTime = 0) = 0;
    virtual void StopAll(float fadeOutTime = 0) = 0;
    virtual void PutInAudioPool(const std::vector<std::string>& list) = 0;
    virtual void RemoveClipFromPool(const std::vector<std::string>& list) = 0;
    virtual void CleanSoundPool() = 0;
};

} // namespace Corvane
