#include "corvane/modules/GameModule.h"
#include "corvane/modules/audio/AudioModule.h"
#include "corvane/modules/settings/AudioSetting.h"
#include "corvane/modules/settings/Settings.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/Resources.h"
#include "engine/assets/ScriptedAssetProvider.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "support/StaticsReset.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr int kSources = 32;
constexpr long kSecond = Engine::AudioEngine::kOutputRate;

std::vector<float> Tone(int i) {
    std::vector<float> samples(static_cast<std::size_t>(kSecond));
    for (std::size_t n = 0; n < samples.size(); ++n) {
        samples[n] = 0.01f * static_cast<float>(std::sin(0.001 * static_cast<double>((i + 1) * n)));
    }
    return samples;
}

float GainOf(int i) {
    return 0.5f + 0.01f * static_cast<float>(i);
}

// One second of sound from 32 looping sources in four mixer groups. Its time per iteration is the
// cost of a second of audio: a real-time factor of 1000 mixes a second in a millisecond.
void BM_MixThirtyTwoSources(benchmark::State& state) {
    Testing::ResetAllStatics();
    Engine::AudioMixer mixer;
    std::vector<Engine::AudioMixerGroup*> groups;
    for (const char* name : {"0", "1", "2", "3"}) {
        groups.push_back(&mixer.AddGroup("Master", name));
    }
    std::vector<std::shared_ptr<Engine::AudioClip>> clips;
    for (int i = 0; i < kSources; ++i) {
        clips.push_back(Engine::AudioClip::Create("Tone", Tone(i), 1, static_cast<int>(kSecond)));
        auto* source = Engine::GameObject::Create("Source")->AddComponent<Engine::AudioSource>();
        source->SetClip(clips.back().get());
        source->volume = GainOf(i);
        source->loop = true;
        source->outputAudioMixerGroup = groups[static_cast<std::size_t>(i) % groups.size()];
        source->Play();
    }
    for (auto _ : state) {
        Engine::AudioEngine::Render(kSecond);
        benchmark::DoNotOptimize(Engine::AudioEngine::LastBlock().data());
    }
    state.SetItemsProcessed(state.iterations() * kSecond * kSources);
    state.counters["realtime_factor"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    Testing::ResetAllStatics();
}
BENCHMARK(BM_MixThirtyTwoSources)->Unit(benchmark::kMicrosecond);

// The baseline: the same buffers summed into a stereo bus with the same gains in one plain loop.
void BM_PlainSumOfThirtyTwoBuffers(benchmark::State& state) {
    std::vector<std::vector<float>> buffers;
    for (int i = 0; i < kSources; ++i) {
        buffers.push_back(Tone(i));
    }
    std::vector<float> bus(static_cast<std::size_t>(kSecond) * 2);
    for (auto _ : state) {
        std::fill(bus.begin(), bus.end(), 0.0f);
        for (int i = 0; i < kSources; ++i) {
            const float gain = GainOf(i);
            const std::vector<float>& buffer = buffers[static_cast<std::size_t>(i)];
            for (std::size_t n = 0; n < buffer.size(); ++n) {
                bus[2 * n] += buffer[n] * gain;
                bus[2 * n + 1] += buffer[n] * gain;
            }
        }
        benchmark::DoNotOptimize(bus.data());
    }
    state.SetItemsProcessed(state.iterations() * kSecond * kSources);
    state.counters["realtime_factor"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainSumOfThirtyTwoBuffers)->Unit(benchmark::kMicrosecond);

// One update of the module with three categories of eight playing agents.
void BM_AudioModuleUpdate(benchmark::State& state) {
    Testing::ResetAllStatics();
    Engine::AudioMixer mixer;
    for (const char* name : {"0", "1", "2"}) {
        mixer.AddGroup("Master", name);
    }
    auto provider = Engine::ScriptedAssetProvider::Create();
    provider->Add("Tone", {[] { return Engine::AudioClip::Create("Tone", Tone(0), 1, 48000); }, {}, 1, {}});
    Engine::AssetStore::AddResourceLocator(provider);
    auto setting = std::make_shared<Corvane::AudioSetting>();
    for (const auto type : {Corvane::AudioType::Music, Corvane::AudioType::Sound, Corvane::AudioType::UISound}) {
        Corvane::AudioGroupConfig record;
        record.m_AgentHelperCount = 8;
        record.AudioType = type;
        setting->audioGroupConfigs.push_back(record);
    }
    // The module starts on the built-in mixer, then the bench's own replaces it.
    const std::filesystem::path builtIn = std::filesystem::temp_directory_path() / "corvane-audio-bench";
    std::filesystem::create_directories(builtIn);
    std::ofstream(builtIn / "AudioMixer.mixer.json") << R"({"groups": {"name": "Master"}})";
    Engine::Resources::SetFolder(builtIn);
    Engine::GameObject::Create("Settings")->AddComponent<Corvane::Settings>()->audioSetting = setting.get();
    const auto audio = Corvane::GameModule::Audio();
    audio->Initialize(setting->audioGroupConfigs, nullptr, &mixer);
    for (const auto type : {Corvane::AudioType::Music, Corvane::AudioType::Sound, Corvane::AudioType::UISound}) {
        for (int i = 0; i < 8; ++i) {
            audio->Play(type, "Tone", true);
        }
    }
    auto& update = dynamic_cast<Corvane::IUpdateModule&>(*audio);
    for (auto _ : state) {
        update.Update(0.016f, 0.016f);
    }
    state.SetItemsProcessed(state.iterations() * 24);
    Testing::ResetAllStatics();
    std::filesystem::remove_all(builtIn);
}
BENCHMARK(BM_AudioModuleUpdate);

// The baseline: 24 plain agents, each a virtual call that checks its state and adds the frame time.
class PlainAgent {
public:
    virtual ~PlainAgent() = default;
    virtual void Update(float elapseSeconds) {
        if (m_Playing && !m_SourcePlaying) {
            m_Playing = false;
        }
        m_Duration += elapseSeconds;
    }
    bool m_Playing = true;
    bool m_SourcePlaying = true;
    float m_Duration = 0;
};

void BM_PlainAgentLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainAgent>> agents;
    for (int i = 0; i < 24; ++i) {
        agents.push_back(std::make_unique<PlainAgent>());
    }
    for (auto _ : state) {
        for (const auto& agent : agents) {
            agent->Update(0.016f);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 24);
}
BENCHMARK(BM_PlainAgentLoop);

} // namespace

BENCHMARK_MAIN();
