/*
 * Builds a small audio world for the audio tests and gives them short calls to drive and measure
 * it. SetUp writes a mixer into a temporary resource folder, registers scripted clips with the
 * asset store and creates the settings and root objects. A test then fetches the module with
 * Audio(), advances the engine with Frame() and reads the result from the bus meter or the asset
 * use counts. Changes to the records or the resource folder have to come before the first Audio()
 * call, which is when the module starts.
 */
#pragma once

#include "corvane/modules/GameModule.h"
#include "corvane/modules/RootModule.h"
#include "corvane/modules/audio/AudioModule.h"
#include "corvane/modules/res/AssetManager.h"
#include "corvane/modules/settings/AudioSetting.h"
#include "corvane/modules/settings/Settings.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Resources.h"
#include "engine/assets/ScriptedAssetProvider.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Console.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/scene/GameObject.h"
#include "support/StaticsFixture.h"
#include "support/TemporaryFolder.h"

#include <memory>
#include <string>
#include <vector>

namespace Testing {

// The built-in mixer the module finds: the three category groups under Master, the first sound
// agent's own group, and the three volume parameters.
inline const char* const kTestMixer = R"({
  "groups": { "name": "Master", "children": [
    { "name": "0" },
    { "name": "1", "children": [ { "name": "1 - 0" } ] },
    { "name": "2" }
  ] },
  "parameters": { "MusicVolume": "Master/0", "SoundVolume": "Master/1", "UISoundVolume": "Master/2" }
})";

// The record takes its name from the enumerator, so AudioRecord(AudioType::Sound, 2) gives one
// named "Sound" with two agents at volume 1.
inline Corvane::AudioGroupConfig AudioRecord(Corvane::AudioType type, int agents, float volume = 1) {
    Corvane::AudioGroupConfig record;
    record.m_Name = std::string(Engine::EnumNames<Corvane::AudioType>::Name(type));
    record.m_Volume = volume;
    record.m_AgentHelperCount = agents;
    record.AudioType = type;
    return record;
}

// A scene with the root driver and the settings, a built-in mixer, and clips in memory: a second of
// DC at 1 (its heard level is exactly its gains), a short clip of 1000 frames, and a failure. Each
// frame is 1/16 s, 3000 frames of sound.
class AudioModuleFixture : public StaticsFixture {
protected:
    static constexpr float kFrame = 0.0625f;
    static inline const std::string kDc = "Assets/Audio/Dc.wav";
    static inline const std::string kOther = "Assets/Audio/Other.wav";
    static inline const std::string kShort = "Assets/Audio/Short.wav";
    static inline const std::string kBroken = "Assets/Audio/Broken.wav";

    void SetUp() override {
        StaticsFixture::SetUp();
        builtIn.Write("AudioMixer.mixer.json", kTestMixer);
        Engine::Resources::SetFolder(builtIn.Path());
        provider = Engine::ScriptedAssetProvider::Create();
        AddClip(kDc, 48000);
        AddClip(kOther, 48000, 0.5f);
        AddClip(kShort, 1000);
        provider->AddFailure(kBroken, "no such clip");
        Engine::AssetStore::AddResourceLocator(provider);
        setting = std::make_shared<Corvane::AudioSetting>();
        setting->audioGroupConfigs = {AudioRecord(Corvane::AudioType::Music, 1),
                                      AudioRecord(Corvane::AudioType::Sound, 2),
                                      AudioRecord(Corvane::AudioType::UISound, 1)};
        auto* settings = Engine::GameObject::Create("Settings")->AddComponent<Corvane::Settings>();
        // The settings component gets a raw pointer while the fixture keeps the owning one, so a
        // test that edits setting changes the records the module will read.
        settings->audioSetting = setting.get();
        Engine::GameObject::Create("RootModule")->AddComponent<Corvane::RootModule>();
    }

    // The clip is mono at 48000 Hz with every sample at level, so 48000 frames last one second, or
    // 16 calls of Frame(). With the default latency of 1, a non-blocking load is still pending
    // when Play returns and arrives in the next frame.
    void AddClip(const std::string& key, long frames, float level = 1, int latencyFrames = 1) {
        Engine::ScriptedAssetProvider::Entry entry;
        entry.make = [frames, level] {
            return Engine::AudioClip::Create("Clip", std::vector<float>(static_cast<std::size_t>(frames), level), 1,
                                             48000);
        };
        entry.latencyFrames = latencyFrames;
        provider->Add(key, std::move(entry));
    }

    // Fetched on first use rather than in SetUp, so a test can still alter the setup. The pointer
    // kept here also holds the module alive after ModuleSystem::Shutdown.
    Corvane::AudioModule& Audio() {
        if (module == nullptr) {
            module = std::dynamic_pointer_cast<Corvane::AudioModule>(Corvane::GameModule::Audio());
        }
        return *module;
    }

    static void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            Engine::PlayerLoop::RunFrame(kFrame);
        }
    }
    // For a constant signal the RMS equals the level: 0.5 reads as 20 * log10(0.5), about -6.02
    // dB.
    static float HeardDecibels() { return Engine::AudioEngine::BusMeter().RmsDecibels(); }
    static int Uses(const std::string& location) { return Corvane::AssetManager::UseCount(location); }

    TemporaryFolder builtIn;
    std::shared_ptr<Engine::ScriptedAssetProvider> provider;
    std::shared_ptr<Corvane::AudioSetting> setting;
    std::shared_ptr<Corvane::AudioModule> module;
};

} // namespace Testing
