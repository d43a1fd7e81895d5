#pragma once

#include "corvane/modules/audio/AudioCategory.h"
#include "corvane/modules/audio/IAudioModule.h"
#include "corvane/modules/core/IUpdateModule.h"
#include "corvane/modules/core/Module.h"
#include "corvane/modules/res/IResourceModule.h"
#include "engine/scene/ObjRef.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Corvane {

// The audio module. A new Initialize, and Restart, replace the categories without leaving any of
// the old agents playing or their objects behind; a clip pooled twice gives the second use back.
class AudioModule final : public Module,
                          public IUpdateModule,
                          public IAudioModule,
                          public std::enable_shared_from_this<AudioModule> {
    ENGINE_TYPE(AudioModule)
public:
    static constexpr const char* kMusicVolumeName = "MusicVolume";
    static constexpr const char* kUISoundVolumeName = "UISoundVolume";

    AudioModule() = default;

    // Initialises from the settings' records, with no root and the built-in mixer.
    void OnInit() override;
    // Stops everything at once and empties the pool; the scene objects stay.
    void Shutdown() override;
    // Scaled time only: a time scale of 0 holds fades and durations (not the playback).
    void Update(float elapseSeconds, float realElapseSeconds) override;

    float Volume() const override { return m_Volume; }
    void SetVolume(float volume) override;
    bool Enable() const override { return m_Enable; }
    void SetEnable(bool enable) override;
    float MusicVolume() const override { return m_CategoriesVolume[0]; }
    void SetMusicVolume(float volume) override { SetCategoryVolume(AudioType::Music, kMusicVolumeName, volume); }
    float SoundVolume() const override { return m_CategoriesVolume[1]; }
    void SetSoundVolume(float volume) override { SetCategoryVolume(AudioType::Sound, "SoundVolume", volume); }
    float UISoundVolume() const override { return m_CategoriesVolume[2]; }
    void SetUISoundVolume(float volume) override { SetCategoryVolume(AudioType::UISound, kUISoundVolumeName, volume); }
    bool MusicEnable() const override;
    void SetMusicEnable(bool enable) override;
    bool SoundEnable() const override;
    void SetSoundEnable(bool enable) override;
    bool UISoundEnable() const override;
    void SetUISoundEnable(bool enable) override;
    Engine::AudioMixer* AudioMixer() const override { return m_AudioMixer.Get(); }
    Engine::Transform* InstanceRoot() const override { return m_InstanceRoot.Get(); }
    ClipPool& AudioClipPool() override { return m_AudioClipPool; }
    void SetAudioClipPool(ClipPool audioClipPool) override { m_AudioClipPool = std::move(audioClipPool); }

    void Initialize(std::optional<std::vector<AudioGroupConfig>> audioGroupConfigs,
                    Engine::Transform* instanceRoot = nullptr, Engine::AudioMixer* audioMixer = nullptr) override;
    void Restart() override;
    std::shared_ptr<AudioAgent> Play(AudioType type, std::string path, bool bLoop = false, float volume = 1,
                                     bool bAsync = false, bool bInPool = false) override;
    void Stop(AudioType type, float fadeOutTime = 0) override;
    void StopAll(float fadeOutTime = 0) override;
    void PutInAudioPool(const std::vector<std::string>& list) override;
    void RemoveClipFromPool(const std::vector<std::string>& list) override;
    void CleanSoundPool() override;

    // The category at type; null for a slot not built. For tests.
    AudioCategory* Category(AudioType type) const;

private:
    // GameFrameworkException for a type that names no category, or one not built.
    AudioCategory& RequireCategory(AudioType type) const;
    void SetCategoryVolume(AudioType type, const char* parameter, float volume);
    // Destroys the agents and objects of the categories built so far and empties their slots.
    void DestroyCategories();
    void PoolLoadCompleted(const std::string& location, const Engine::AssetHandle<Engine::AudioClip>& handle);

    Engine::ObjRef<Engine::AudioMixer> m_AudioMixer;
    Engine::ObjRef<Engine::Transform> m_InstanceRoot;
    std::optional<std::vector<AudioGroupConfig>> m_AudioGroupConfigs;
    float m_Volume = 1;
    bool m_Enable = true;
    std::array<std::unique_ptr<AudioCategory>, static_cast<std::size_t>(AudioType::Max)> m_AudioCategories;
    std::array<float, static_cast<std::size_t>(AudioType::Max)> m_CategoriesVolume{};
    ClipPool m_AudioClipPool;
    std::shared_ptr<IResourceModule> m_ResourceModule;
};

} // namespace Corvane
