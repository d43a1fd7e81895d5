/*
 * Runs the audio engine frame by frame and checks what it renders, without a sound device. Sources
 * are put on game objects and played, a frame of a sixtieth of a second renders a block of 800
 * stereo frames at 48000 a second, and the tests read the last block, the meters or the playing
 * position. Constant clips make levels and counts exact, as every frame then has the same value.
 * The final test loads the audio components from scene text instead of creating them.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTesting.h"
#include "engine/audio/AudioTypes.h"
#include "engine/base/Assembly.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "support/StaticsFixture.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::AudioEngine;
using Engine::AudioMixer;
using Engine::AudioSource;
using Engine::PlayerLoop;

// Gives 48000 / 60 = 800 bus frames, the block size that the expected positions and counts build
// on.
constexpr float kSixtieth = 1.0f / 60;

// Decibels agree within a thousandth, and silence is minus infinity on both sides.
::testing::AssertionResult SameLevel(float heard, float expected) {
    // Infinity is compared by equality first, because minus infinity less itself is NaN, and NaN
    // fails any tolerance check.
    if ((std::isinf(expected) && heard == expected) || std::fabs(heard - expected) <= 1e-3f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << heard << " dB, not " << expected << " dB";
}

class AudioEngineTest : public Testing::StaticsFixture {
protected:
    // Without a group the source feeds the bus directly and passes no mixer fader.
    AudioSource* Source(const std::shared_ptr<Engine::AudioClip>& clip, Engine::AudioMixerGroup* group = nullptr) {
        auto* source = Engine::GameObject::Create("Source")->AddComponent<AudioSource>();
        source->SetClip(clip.get());
        source->outputAudioMixerGroup = group;
        return source;
    }

    // Frames of the last block whose left sample is not 0.
    static long SoundingFrames() {
        long count = 0;
        const auto block = AudioEngine::LastBlock();
        // The block is interleaved stereo, so steps of 2 visit the left samples. A zero within a
        // sound would not be counted, so this suits clips that never touch 0.
        for (std::size_t i = 0; i < block.size(); i += 2) {
            count += block[i] != 0 ? 1 : 0;
        }
        return count;
    }
};

TEST_F(AudioEngineTest, FrameTimeBecomesWholeBlocksThatAddUpToTheClock) {
    std::vector<long> blocks;
    // The output receives single samples; halving the size gives frames.
    AudioEngine::SetOutput(
        [&](std::span<const float> block) { blocks.push_back(static_cast<long>(block.size() / 2)); });
    for (int i = 0; i < 600; ++i) {
        PlayerLoop::RunFrame(kSixtieth);
    }
    ASSERT_EQ(blocks.size(), 600u);
    for (const long frames : blocks) {
        ASSERT_EQ(frames, 800) << "60 frames a second are 800 samples each, every frame";
    }
    EXPECT_EQ(AudioEngine::RenderedFrames(), 480000);

    // 144 frames a second do not divide 48000: the fraction is carried, never lost.
    blocks.clear();
    for (int i = 0; i < 144; ++i) {
        PlayerLoop::RunFrame(1.0f / 144);
    }
    long total = 0;
    for (const long frames : blocks) {
        // A frame is worth 333.33 samples, so blocks of 333 and 334 alternate as the carried
        // fraction fills up. Rounding each one down would lose 48 samples a second.
        EXPECT_TRUE(frames == 333 || frames == 334) << frames;
        total += frames;
    }
    EXPECT_NEAR(total, 48000, 1);

    // Frames of no time render nothing; a frame longer than a second renders one second.
    const long before = AudioEngine::RenderedFrames();
    PlayerLoop::RunFrame(0);
    EXPECT_EQ(AudioEngine::RenderedFrames(), before);
    // The cap bounds the work after a long stall: 5 s give 48000 frames, not 240000.
    PlayerLoop::RunFrame(5);
    EXPECT_EQ(AudioEngine::RenderedFrames() - before, 48000);
}

TEST_F(AudioEngineTest, TheHeardLevelIsSourceVolumeTimesTheFadersOnItsPathTimesTheListener) {
    AudioMixer mixer;
    auto& music = mixer.AddGroup("Master", "0");
    // From here on the name sets the fader of the child group; the master's fader is set directly
    // below.
    mixer.ExposeParameter("MusicVolume", "Master/0");
    AudioSource* source = Source(Testing::ConstantClip(48000), &music);
    source->loop = true;
    source->Play();

    struct Case {
        float sourceVolume;
        float musicDecibels;
        float masterDecibels;
        float listener;
        float heardDecibels;
    };
    // A factor of 0.5 is -6.0206 dB, and factors along the path multiply, so their decibels add.
    // Half volume, both faders at -6.0206 and a half listener give 1/16, or -24.0824 dB. A fader
    // at -80 dB counts as full silence.
    const Case cases[] = {
        {1, 0, 0, 1, 0},
        {1, -6.0206f, 0, 1, -6.0206f},
        {0.5f, 0, 0, 1, -6.0206f},
        {1, 0, 0, 0.5f, -6.0206f},
        {0.5f, -6.0206f, -6.0206f, 0.5f, -24.0824f},
        {2, 0, 0, 1, 0},           // a volume is heard at most at 1
        {NAN, 0, 0, 1, -INFINITY}, // and NaN is silence
        {1, -80, 0, 1, -INFINITY},
        {1, 0, 0, -1, -INFINITY},
    };
    for (const Case& c : cases) {
        source->volume = c.sourceVolume;
        ASSERT_TRUE(mixer.SetFloat("MusicVolume", c.musicDecibels));
        mixer.Master().SetDecibels(c.masterDecibels);
        Engine::AudioListener::SetVolume(c.listener);
        // Settings are picked up by the next block, so each case needs one frame before its meters
        // are read.
        PlayerLoop::RunFrame(kSixtieth);
        EXPECT_TRUE(SameLevel(AudioEngine::BusMeter().RmsDecibels(), c.heardDecibels))
            << c.sourceVolume << " " << c.musicDecibels << " " << c.listener;
        // The signal is constant, so its peak and its RMS are the same level.
        EXPECT_TRUE(SameLevel(AudioEngine::BusMeter().PeakDecibels(), c.heardDecibels));
        // A group's meter reads its own output: its fader, not its parents' nor the listener.
        const float groupDecibels =
            c.musicDecibels <= -80
                ? -INFINITY
                : c.musicDecibels + Engine::AudioMeter::ToDecibels(std::clamp(c.sourceVolume, 0.0f, 1.0f));
        // std::clamp hands a NaN back unchanged, so the expected level computed above would be no
        // usable number for that case.
        if (!std::isnan(c.sourceVolume)) {
            EXPECT_TRUE(SameLevel(music.Meter().RmsDecibels(), groupDecibels))
                << c.sourceVolume << " " << c.musicDecibels;
        }
    }
}

TEST_F(AudioEngineTest, TwoSourcesAddAndASineMetersItsPeakAndRms) {
    AudioMixer mixer;
    auto& sound = mixer.AddGroup("Master", "1");
    // 20 whole periods in a block of 800 frames.
    auto sine = Engine::AudioClip::Create("Sine", Testing::Sine(48000, 1200, 48000, 1), 1, 48000);
    Source(sine, &sound)->Play();
    PlayerLoop::RunFrame(kSixtieth);
    // A period is 40 frames long, so the crest falls exactly on a sample and the peak reaches 1.
    // Over whole periods the RMS is 1 / sqrt(2), or -3.0103 dB.
    EXPECT_NEAR(sound.Meter().peak, 1, 1e-6);
    EXPECT_NEAR(sound.Meter().RmsDecibels(), -3.0103f, 1e-3);

    // A second source without a group goes straight to the bus, beside the mixer's master.
    Source(Testing::ConstantClip(48000, 0.25f))->Play();
    PlayerLoop::RunFrame(kSixtieth);
    EXPECT_NEAR(mixer.Master().Meter().peak, 1, 1e-6);
    // The crest of 1 and the constant 0.25 add up on the bus, whose meter shows 1.25 and is not
    // cut off at 1.
    EXPECT_NEAR(AudioEngine::BusMeter().peak, 1.25f, 1e-6);
}

TEST_F(AudioEngineTest, AClipsEndStopsItsSourceOrLoopsIt) {
    // 1000 frames: one block of 800, then 200 more.
    AudioSource* once = Source(Testing::ConstantClip(1000));
    once->Play();
    PlayerLoop::RunFrame(kSixtieth);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_EQ(once->timeSamples(), 800);
    PlayerLoop::RunFrame(kSixtieth);
    EXPECT_FALSE(once->isPlaying()) << "ended within the block its last frame was in";
    EXPECT_EQ(SoundingFrames(), 200);
    // Ending by itself also rewinds the source, so the position is 0 and not 1000.
    EXPECT_EQ(once->time(), 0);

    AudioSource* looping = Source(Testing::ConstantClip(1000));
    looping->loop = true;
    looping->Play();
    for (int i = 0; i < 3; ++i) {
        PlayerLoop::RunFrame(kSixtieth);
    }
    EXPECT_TRUE(looping->isPlaying());
    // Three blocks are 2400 frames, which is 400 into the third pass.
    EXPECT_EQ(looping->timeSamples(), 2400 % 1000);
    // The last block runs from frame 1600 to 2400 and crosses the clip's end at 2000. All 800
    // frames sound, so the loop leaves no gap.
    EXPECT_EQ(SoundingFrames(), 800);
}

TEST_F(AudioEngineTest, PauseSilencesAndUnPauseGoesOnWherePaused) {
    AudioSource* source = Source(Testing::ConstantClip(48000));
    source->Play();
    PlayerLoop::RunFrame(kSixtieth);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    PlayerLoop::RunFrame(kSixtieth);
    EXPECT_EQ(SoundingFrames(), 0);
    // A paused source keeps its place: the silent frame did not move it on from 800.
    EXPECT_EQ(source->timeSamples(), 800);
    source->UnPause();
    PlayerLoop::RunFrame(kSixtieth);
    EXPECT_EQ(SoundingFrames(), 800);
    EXPECT_EQ(source->timeSamples(), 1600);
    source->Stop();
    // Stop gives up the place as well, so the UnPause that follows has nothing to resume.
    EXPECT_EQ(source->timeSamples(), 0);
    source->UnPause();
    EXPECT_FALSE(source->isPlaying()) << "only a paused source resumes";
}

TEST_F(AudioEngineTest, ClipsAtOtherRatesAreResampledLinearly) {
    // 400 frames at 24 kHz last 800 frames of the bus; every other bus frame lies between two.
    std::vector<float> ramp(400);
    for (std::size_t i = 0; i < ramp.size(); ++i) {
        // A ramp makes each value tell its own position, so a sample read from the wrong place
        // shows at once.
        ramp[i] = static_cast<float>(i) / 400;
    }
    const auto clip = Engine::AudioClip::Create("Ramp", ramp, 1, 24000);
    AudioSource* source = Source(clip);
    source->Play();
    PlayerLoop::RunFrame(kSixtieth);
    const auto block = AudioEngine::LastBlock();
    // The bus runs at twice the clip's rate, so bus frame 10 reads clip frame 5, and frame 11
    // reads 5.5, the mean of frames 5 and 6. The factor 2 in the index picks the left sample.
    EXPECT_FLOAT_EQ(block[2 * 10], 5.0f / 400);
    EXPECT_FLOAT_EQ(block[2 * 11], 5.5f / 400);
    // 400 clip frames fill exactly one block, so the source has already ended.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->clip()->length(), 800.0 / 48000, 1e-7);
}

TEST_F(AudioEngineTest, AReleasedClipSoundsOnTillItsSourceStops) {
    auto clip = Testing::ConstantClip(1000, 0.5f, 2);
    AudioSource* source = Source(clip);
    source->Play();
    // Drops the test's reference in mid-play. The source then answers no clip, yet the block below
    // is full and at the right level.
    clip.reset();
    EXPECT_EQ(source->clip(), nullptr);
    PlayerLoop::RunFrame(kSixtieth);
    EXPECT_EQ(SoundingFrames(), 800);
    EXPECT_FLOAT_EQ(AudioEngine::BusMeter().peak, 0.5f);
}

TEST_F(AudioEngineTest, TheTimeScaleDoesNotHoldThePlaybackAndDestroyedSourcesFallSilent) {
    // Scaled time stands still at 0, so the 800 frames counted below must come from unscaled time.
    Engine::Time::SetTimeScale(0);
    AudioSource* source = Source(Testing::ConstantClip(48000));
    source->Play();
    PlayerLoop::RunFrame(kSixtieth);
    EXPECT_EQ(source->timeSamples(), 800);
    Engine::Object::Destroy(source->GetGameObject());
    PlayerLoop::RunFrame(kSixtieth);
    // Destruction is carried out during a frame, so the block judged is that of the frame after
    // it.
    PlayerLoop::RunFrame(kSixtieth);
    EXPECT_EQ(SoundingFrames(), 0);
}

TEST_F(AudioEngineTest, ScenesNameSourcesAndListenersWithTheirSettings) {
    Engine::Assembly types("Engine");
    Engine::RegisterAudioTypes(types);
    // Must come before the load, because the scene text names component types and they are looked
    // up by that name.
    Engine::ComponentRegistry::Register(types);
    Engine::Scene* scene = Engine::SceneFile::LoadText(R"({"name": "S", "objects": [
        {"name": "Ear", "components": [{"type": "Engine.AudioListener"}]},
        {"name": "Horn", "components": [{"type": "Engine.AudioSource",
          "fields": {"volume": 0.25, "loop": true, "playOnAwake": false, "rolloffMode": "Linear", "maxDistance": 40}}]}
    ]})",
                                                       "S.scene.json");
    ASSERT_NE(scene, nullptr);
    const auto* horn = Engine::GameObject::Find("Horn")->GetComponent<AudioSource>();
    ASSERT_NE(horn, nullptr);
    // The five fields cover a fraction, both boolean values, an enum given by name, and a whole
    // number read into a distance.
    EXPECT_EQ(horn->volume, 0.25f);
    EXPECT_TRUE(horn->loop);
    EXPECT_FALSE(horn->playOnAwake);
    EXPECT_EQ(horn->rolloffMode, Engine::AudioRolloffMode::Linear);
    EXPECT_EQ(horn->maxDistance, 40);
    EXPECT_NE(Engine::GameObject::Find("Ear")->GetComponent<Engine::AudioListener>(), nullptr);
}

} // namespace
