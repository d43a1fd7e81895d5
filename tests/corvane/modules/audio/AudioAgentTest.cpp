#include "corvane/modules/audio/AudioAgent.h"

#include "corvane/modules/audio/AudioCategory.h"
#include "corvane/modules/audio/AudioModuleFixture.h"
#include "corvane/utils/Utility.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Corvane::AudioAgent;
using Corvane::AudioAgentRuntimeState;
using Corvane::AudioType;

class AudioAgentTest : public Testing::AudioModuleFixture {
protected:
    std::shared_ptr<AudioAgent> PlayMusic(const std::string& path, bool async = false, bool pooled = false) {
        return Audio().Play(AudioType::Music, path, false, 1, async, pooled);
    }
};

TEST_F(AudioAgentTest, LoadsPlayAtOnceWhenBlockingOrPooledAndOnALaterFrameOtherwise) {
    const auto blocking = PlayMusic(kDc);
    EXPECT_EQ(blocking->RuntimeState(), AudioAgentRuntimeState::Playing);
    EXPECT_TRUE(blocking->AudioResource()->isPlaying());
    EXPECT_FLOAT_EQ(blocking->Length(), 1);

    const auto async = Audio().Play(AudioType::Sound, kOther, false, 1, true);
    EXPECT_EQ(async->RuntimeState(), AudioAgentRuntimeState::Loading);
    EXPECT_EQ(async->AudioData(), nullptr);
    Frame();
    EXPECT_EQ(async->RuntimeState(), AudioAgentRuntimeState::Playing);
    EXPECT_EQ(async->AudioData()->Location(), kOther);
    // A location loaded already is done at once, even for a non-blocking load.
    EXPECT_EQ(Audio().Play(AudioType::UISound, kDc, false, 1, true)->RuntimeState(), AudioAgentRuntimeState::Playing);
    EXPECT_EQ(Uses(kDc), 2);

    // An empty path to an ended agent: the agent, its duration reset, nothing loading.
    Frame(2);
    blocking->Stop();
    const auto empty = PlayMusic("");
    EXPECT_EQ(empty, blocking);
    EXPECT_EQ(empty->Duration(), 0);
    EXPECT_EQ(empty->RuntimeState(), AudioAgentRuntimeState::End);
}

TEST_F(AudioAgentTest, AClipsEndIsSeenAtTheNextUpdate) {
    // 1000 frames end inside the first frame's 3000; the next update finds the source stopped.
    const auto agent = PlayMusic(kShort);
    Frame();
    EXPECT_FALSE(agent->AudioResource()->isPlaying());
    EXPECT_EQ(agent->RuntimeState(), AudioAgentRuntimeState::Playing);
    Frame();
    EXPECT_EQ(agent->RuntimeState(), AudioAgentRuntimeState::End);
    EXPECT_TRUE(agent->IsFree());
}

TEST_F(AudioAgentTest, AGivenClipFadesTheOldOneOutOverItsTimeThenPlaysTheLatestRequest) {
    const auto agent = PlayMusic(kDc);
    agent->SetIsLoop(true);
    Frame();
    PlayMusic(kShort);
    PlayMusic(kOther);
    EXPECT_EQ(agent->RuntimeState(), AudioAgentRuntimeState::FadingOut);
    ASSERT_TRUE(agent->PendingAudioLoad().has_value());
    EXPECT_EQ(agent->PendingAudioLoad()->Path, kOther);

    // Each frame's mix hears the volume that frame's fade step left; the last step ends at 0.
    std::vector<float> volumes;
    std::vector<float> heard;
    for (int i = 0; i < 4; ++i) {
        Frame();
        volumes.push_back(agent->AudioResource()->volume);
        heard.push_back(Engine::AudioEngine::BusMeter().peak);
    }
    const std::vector<float> expected = {0.6875f, 0.375f, 0.0625f, 0};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(volumes[i], expected[i]) << i;
        EXPECT_FLOAT_EQ(heard[i], expected[i]) << i;
    }
    Frame();
    EXPECT_EQ(agent->RuntimeState(), AudioAgentRuntimeState::Playing);
    EXPECT_EQ(agent->AudioData()->Location(), kOther);
    EXPECT_EQ(agent->AudioResource()->volume, 1);
    EXPECT_EQ(Engine::AudioEngine::BusMeter().peak, 0.5f);
    EXPECT_EQ(Uses(kDc), 0);
    EXPECT_EQ(Uses(kShort), 0) << "the displaced request never loaded";
    EXPECT_EQ(Uses(kOther), 1);
}

TEST_F(AudioAgentTest, AFadeOfAnyLengthStartsAtTheVolumeAndEndsAt0) {
    const auto agent = PlayMusic(kDc);
    agent->SetIsLoop(true);
    agent->SetVolume(0.8f);
    agent->Stop(1.0f);
    Frame(4);
    EXPECT_FLOAT_EQ(agent->AudioResource()->volume, 0.8f * 0.75f);
    agent->Stop(0.1f);
    Frame();
    EXPECT_FLOAT_EQ(agent->AudioResource()->volume, 0.8f * 0.6875f) << "a running fade goes on as it is";
    Frame(12);
    EXPECT_EQ(agent->RuntimeState(), AudioAgentRuntimeState::End);
    EXPECT_EQ(agent->AudioResource()->volume, 0.8f);
}

TEST_F(AudioAgentTest, ABusyCategoryTakesTheAgentThatHasPlayedLongest) {
    const auto first = Audio().Play(AudioType::Sound, kDc, true);
    Frame();
    const auto second = Audio().Play(AudioType::Sound, kDc, true);
    EXPECT_NE(first, second);
    Frame();
    EXPECT_EQ(Audio().Play(AudioType::Sound, kOther), first);
    EXPECT_EQ(first->PendingAudioLoad()->Path, kOther);

    // Equal durations: the lowest slot.
    Audio().Restart();
    const auto a = Audio().Play(AudioType::Sound, kDc, true);
    const auto b = Audio().Play(AudioType::Sound, kOther, true);
    EXPECT_EQ(a, Audio().Category(AudioType::Sound)->AudioAgents[0]);
    EXPECT_EQ(b, Audio().Category(AudioType::Sound)->AudioAgents[1]);
    Frame();
    EXPECT_EQ(Audio().Play(AudioType::Sound, kShort), a);
}

TEST_F(AudioAgentTest, AnAgentLoadingItsFirstClipTakesTheNewerRequest) {
    // Kept as it stands: no data yet counts as free, so the first request is loaded and dropped.
    const auto first = Audio().Play(AudioType::Sound, kDc, false, 1, true);
    const auto second = Audio().Play(AudioType::Sound, kOther, false, 1, true);
    EXPECT_EQ(first, second);
    Frame(2);
    EXPECT_EQ(first->AudioData()->Location(), kOther);
    EXPECT_EQ(Uses(kDc), 0);
    EXPECT_EQ(Uses(kOther), 1);
}

TEST_F(AudioAgentTest, StopAndPauseKeepTheirQuirks) {
    // Stop(0) during a load does not keep the clip from playing when it arrives.
    const auto loading = PlayMusic(kDc, true);
    loading->Stop(0);
    Frame();
    EXPECT_EQ(loading->RuntimeState(), AudioAgentRuntimeState::Playing);

    // A paused agent counts as ended at the next update, and is free.
    loading->Pause();
    Frame();
    EXPECT_EQ(loading->RuntimeState(), AudioAgentRuntimeState::End);
    EXPECT_TRUE(loading->IsFree());

    // Stop(0) during a fade leaves the kept request: the next load serves it instead of its own.
    const auto agent = PlayMusic(kDc);
    PlayMusic(kOther);
    agent->Stop(0);
    EXPECT_TRUE(agent->PendingAudioLoad().has_value());
    PlayMusic(kShort, true);
    Frame(2);
    EXPECT_EQ(agent->AudioData()->Location(), kOther);
    EXPECT_EQ(Uses(kShort), 0);
}

TEST_F(AudioAgentTest, AFailedLoadEndsTheAgentWithItsReasonLogged) {
    Engine::ConsoleCapture console;
    const auto agent = PlayMusic(kBroken, true);
    Frame();
    EXPECT_EQ(agent->RuntimeState(), AudioAgentRuntimeState::End);
    EXPECT_EQ(agent->AudioResource()->clip(), nullptr);
    EXPECT_TRUE(console.Contains("Audio clip 'Assets/Audio/Broken.wav' did not load: no such clip"));
    ASSERT_NE(agent->AudioData(), nullptr) << "the failed handle is kept";
    EXPECT_EQ(Uses(kBroken), 1);
    PlayMusic(kDc);
    EXPECT_EQ(Uses(kBroken), 0) << "given back when the next clip replaces it";
}

// Raises for the one text the load step formats on a failed clip, so that the step itself fails.
class FailingText final : public Corvane::Utils::Utility::Text::ITextHelper {
public:
    Engine::NullableString Format(const Engine::NullableString& format, std::span<const Engine::Boxed>) override {
        if (*format == "Audio clip '{0}' did not load: {1}") {
            throw std::runtime_error("the text helper failed");
        }
        return format;
    }
};

TEST_F(AudioAgentTest, ALoadStepThatRaisesEndsTheLoadAndServesTheKeptRequest) {
    const auto agent = PlayMusic(kBroken, true);
    Audio().Play(AudioType::Music, kDc, false, 1, true);
    ASSERT_TRUE(agent->PendingAudioLoad().has_value());
    Engine::ConsoleCapture console;
    Corvane::Utils::Utility::Text::SetTextHelper(std::make_shared<FailingText>());
    Frame();
    Corvane::Utils::Utility::Text::SetTextHelper(nullptr);
    EXPECT_TRUE(console.Contains("the text helper failed"));
    EXPECT_TRUE(console.Contains("The audio agent could not load '{0}'."));
    EXPECT_EQ(agent->RuntimeState(), AudioAgentRuntimeState::Loading) << "now loading the kept request";
    Frame();
    EXPECT_EQ(agent->RuntimeState(), AudioAgentRuntimeState::Playing);
    EXPECT_EQ(agent->AudioData()->Location(), kDc);
}

TEST_F(AudioAgentTest, PoolFlagsAndUsesFollowTheRequestThatLoaded) {
    // A pooled request kept while an unpooled load runs does not pool that load.
    const auto agent = PlayMusic(kDc, true);
    PlayMusic(kOther, true, true);
    Frame(2);
    EXPECT_FALSE(Audio().AudioClipPool().contains(kDc));
    EXPECT_EQ(Uses(kDc), 0);
    EXPECT_TRUE(Audio().AudioClipPool().contains(kOther));
    EXPECT_EQ(agent->AudioData()->Location(), kOther);

    // Two agents pooling one location at once: pooled once, one use.
    Audio().Play(AudioType::Sound, kShort, false, 1, true, true);
    Audio().Play(AudioType::UISound, kShort, false, 1, true, true);
    Frame();
    EXPECT_EQ(Uses(kShort), 1);
    Audio().CleanSoundPool();
    EXPECT_EQ(Uses(kShort), 0);
    EXPECT_EQ(Uses(kOther), 0);
}

TEST_F(AudioAgentTest, AnAgentDestroyedWhileLoadingGivesTheLoadBackWhenItArrives) {
    PlayMusic(kDc, true);
    Audio().Restart();
    Frame();
    EXPECT_EQ(Uses(kDc), 0);
}

TEST_F(AudioAgentTest, EmptySlotsAreFilledByAgentsNamedAsIndex0) {
    auto& sound = *Audio().Category(AudioType::Sound);
    sound.AddAudio(1);
    Audio().Play(AudioType::Sound, kDc);
    Audio().Play(AudioType::Sound, kDc);
    const auto filled = Audio().Play(AudioType::Sound, kDc);
    ASSERT_EQ(sound.AudioAgents.size(), 3u);
    EXPECT_EQ(filled, sound.AudioAgents[2]);
    EXPECT_EQ(filled->AudioResource()->GetGameObject()->Name(), "Audio Agent Helper - 1 - 0");
    EXPECT_EQ(filled->AudioResource()->outputAudioMixerGroup->Path(), "Master/1/1 - 0");

    // A category made from a list has no mixer nor objects: its new agents play straight to the bus.
    Corvane::AudioCategory bare(std::vector<std::shared_ptr<AudioAgent>>{nullptr});
    const auto agent = bare.Play(kDc, false);
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->AudioResource()->outputAudioMixerGroup.Get(), nullptr);
    EXPECT_EQ(agent->AudioResource()->GetTransform()->Parent(), nullptr);
    Frame();
    EXPECT_GT(Engine::AudioEngine::BusMeter().peak, 0);
    agent->Destroy();

    Corvane::AudioCategory none(std::vector<std::shared_ptr<AudioAgent>>{});
    EXPECT_EQ(none.Play(kDc, false), nullptr);
}

} // namespace
