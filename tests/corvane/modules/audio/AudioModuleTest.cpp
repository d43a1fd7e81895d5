/*
 * Drives the audio module through its public calls and checks what comes out at four places: the
 * mixer's parameters, the listener volume, the bus meter and the use counts of the assets. Most
 * tests follow one path, in which a call changes the module, Frame() lets loads arrive and sound
 * be mixed, and the readings are compared. The stored volume, the mixer parameter and the
 * category's own on/off state are checked separately because they can disagree. Failures are
 * compared by message through FailureOf, so the wording of the exceptions is part of what is
 * tested.
 */
#include "corvane/modules/audio/AudioModule.h"

#include "corvane/core/GameFrameworkException.h"
#include "corvane/modules/audio/AudioModuleFixture.h"
#include "corvane/modules/core/ModuleSystem.h"
#include "engine/audio/AudioListener.h"
#include "engine/loop/Time.h"
#include "engine/scene/SceneManager.h"

#include <cmath>
#include <functional>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Corvane::AudioAgentRuntimeState;
using Corvane::AudioType;
using Engine::AudioListener;

// Returns the message as a value so that it can be compared or matched. A call that does not raise
// gives a marker text, which makes the comparison fail visibly. Something thrown that is not a
// std::exception passes through.
std::string FailureOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "<no failure>";
}

class AudioModuleTest : public Testing::AudioModuleFixture {
protected:
    // Starts from NaN because the check inside does not end the test: if the parameter is missing,
    // the caller's comparison with NaN fails as well instead of passing on a leftover number.
    float Parameter(const char* name) {
        float decibels = std::numeric_limits<float>::quiet_NaN();
        EXPECT_TRUE(Audio().AudioMixer()->GetFloat(name, decibels)) << name;
        return decibels;
    }
};

TEST_F(AudioModuleTest, IsAnUpdateModuleOfPriority0WithItsObjectsUnderOnePersistentRoot) {
    auto& audio = Audio();
    EXPECT_EQ(Corvane::GameModule::Audio().get(), &audio);
    EXPECT_EQ(audio.Priority(), 0);
    EXPECT_NE(dynamic_cast<Corvane::IUpdateModule*>(&audio), nullptr);

    Engine::Transform* root = audio.InstanceRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->Name(), "[AudioModule Instances]");
    EXPECT_EQ(root->GetGameObject()->GetScene(), Engine::SceneManager::GetPersistentScene());
    ASSERT_EQ(root->ChildCount(), 3);
    // Children follow the order of the categories, so index 1 is Sound, whose type value 1 also
    // appears in the object's name.
    EXPECT_EQ(root->GetChild(1)->Name(), "Audio Category - 1");
    // The first sound agent has a group of its own; the second outputs to the category's.
    const auto& sound = audio.Category(AudioType::Sound)->AudioAgents;
    ASSERT_EQ(sound.size(), 2u);
    EXPECT_EQ(root->Find("Audio Category - 1/Audio Agent Helper - 1 - 1"), sound[1]->AudioResource()->GetTransform());
    // The group is looked up by the agent's name: kTestMixer has "1 - 0" below "1" but no "1 - 1",
    // so the second agent falls back to "Master/1".
    EXPECT_EQ(sound[0]->AudioResource()->outputAudioMixerGroup->Path(), "Master/1/1 - 0");
    EXPECT_EQ(sound[1]->AudioResource()->outputAudioMixerGroup->Path(), "Master/1");
    EXPECT_FALSE(sound[1]->AudioResource()->playOnAwake);
    EXPECT_EQ(sound[1]->InstanceId(), sound[1]->AudioResource()->GetInstanceID());
    EXPECT_EQ(sound[1]->AudioResource()->maxDistance, 500);
}

TEST_F(AudioModuleTest, CategoryVolumesAreClampedAndSetAsDecibels) {
    struct Case {
        float set;
        float stored;
        float decibels;
        bool musicEnable;
    };
    // The stored volume is held within 0.0001 to 1, and the parameter is 20 * log10 of it. So 0.5
    // gives -6.0206 dB, 2 is stored as 1 and gives 0 dB, and both 0 and -1 are stored as 0.0001,
    // which gives -80 dB.
    const Case cases[] = {
        {0.5f, 0.5f, -6.0206f, true}, {1, 1, 0, true}, {2, 1, 0, true},
        {0, 0.0001f, -80, false}, // the floor reads as disabled: the get tests "above -80"
        {-1, 0.0001f, -80, false},
    };
    for (const Case& c : cases) {
        Audio().SetMusicVolume(c.set);
        EXPECT_EQ(Audio().MusicVolume(), c.stored) << c.set;
        EXPECT_NEAR(Parameter("MusicVolume"), c.decibels, 1e-4) << c.set;
        EXPECT_EQ(Audio().MusicEnable(), c.musicEnable) << c.set;
    }
    Audio().SetSoundVolume(0.25f);
    Audio().SetUISoundVolume(0.5f);
    // Each category writes a parameter of its own: 0.25 gives 20 * log10(0.25), about -12.04 dB,
    // while the UI volume of 0.5 gives half that.
    EXPECT_NEAR(Parameter("SoundVolume"), -12.0412f, 1e-4);
    EXPECT_NEAR(Parameter("UISoundVolume"), -6.0206f, 1e-4);
}

TEST_F(AudioModuleTest, VolumesThatAreNoNumbersAreRefusedAndChangeNothing) {
    // Both volumes are moved away from 1 first, so that a refused call which still wrote a value
    // or fell back to the default would show in the checks at the end.
    Audio().SetMusicVolume(0.5f);
    Audio().SetVolume(0.5f);
    // The infinities need refusing as much as NaN does: clamping alone would quietly turn them
    // into the valid volumes 1 and 0.0001.
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()}) {
        for (const auto& set : std::vector<std::function<void()>>{
                 [&] { Audio().SetVolume(bad); }, [&] { Audio().SetMusicVolume(bad); },
                 [&] { Audio().SetSoundVolume(bad); }, [&] { Audio().SetUISoundVolume(bad); },
                 [&] {
                     Audio().Play(AudioType::Sound, kDc, false, bad);
                 }}) {
            EXPECT_THAT(FailureOf(set), ::testing::StartsWith("Volume must be a finite number, not ")) << bad;
        }
    }
    EXPECT_EQ(FailureOf([&] { Audio().SetVolume(std::numeric_limits<float>::quiet_NaN()); }),
              "Volume must be a finite number, not NaN.");
    EXPECT_EQ(Audio().Volume(), 0.5f);
    EXPECT_EQ(AudioListener::volume(), 0.5f);
    EXPECT_EQ(Audio().MusicVolume(), 0.5f);
    EXPECT_EQ(Uses(kDc), 0) << "a refused play starts no load";
}

TEST_F(AudioModuleTest, WhatIsHeardFollowsTheVolumesAndEnables) {
    Audio().SetMusicVolume(0.5f);
    const auto music = Audio().Play(AudioType::Music, kDc, true);
    ASSERT_NE(music, nullptr);
    Frame();
    EXPECT_NEAR(HeardDecibels(), -6.0206f, 1e-3) << "a DC clip at MusicVolume 0.5";

    Audio().SetVolume(0.5f);
    Frame();
    // The gains multiply, so music at 0.5 under a master of 0.5 is heard at 0.25, about -12.04 dB.
    EXPECT_NEAR(HeardDecibels(), -12.0412f, 1e-3);
    Audio().SetEnable(false);
    Frame();
    EXPECT_EQ(AudioListener::volume(), 0);
    EXPECT_EQ(Engine::AudioEngine::BusMeter().peak, 0);
    // The master volume reaches the listener whatever the enable says.
    Audio().SetVolume(0.8f);
    EXPECT_EQ(AudioListener::volume(), 0.8f);
    EXPECT_FALSE(Audio().Enable());
    Audio().SetEnable(true);
    Audio().SetVolume(1);

    Audio().SetMusicEnable(false);
    EXPECT_EQ(Parameter("MusicVolume"), -80);
    EXPECT_EQ(music->RuntimeState(), AudioAgentRuntimeState::End) << "stopped at once";
    EXPECT_EQ(Audio().Play(AudioType::Music, kDc), nullptr);
    // A volume set while music is off un-mutes the parameter, but the category still refuses clips.
    Audio().SetMusicVolume(0.5f);
    EXPECT_NEAR(Parameter("MusicVolume"), -6.0206f, 1e-4);
    // MusicEnable reads the mixer parameter, not the category's own state. It is therefore true
    // here although the next Play still returns null.
    EXPECT_TRUE(Audio().MusicEnable());
    EXPECT_EQ(Audio().Play(AudioType::Music, kDc), nullptr);
    Audio().SetMusicEnable(true);
    // Enabling writes the stored volume to the mixer again, so the 0.5 set while music was off is
    // kept rather than replaced by full volume.
    EXPECT_NEAR(Parameter("MusicVolume"), -6.0206f, 1e-4);
    ASSERT_NE(Audio().Play(AudioType::Music, kDc), nullptr);
    Frame();
    EXPECT_NEAR(HeardDecibels(), -6.0206f, 1e-3);
}

// Sound differs from music here: switching it off stops the agents but leaves SoundVolume alone,
// so SoundEnable cannot be judged from the parameter.
TEST_F(AudioModuleTest, SoundEnableStopsAtOnceLeavesTheMixerAndRestartsNothing) {
    const auto sound = Audio().Play(AudioType::Sound, kDc);
    ASSERT_NE(sound, nullptr);
    const float before = Parameter("SoundVolume");
    Audio().SetSoundEnable(false);
    EXPECT_FALSE(Audio().SoundEnable());
    EXPECT_EQ(sound->RuntimeState(), AudioAgentRuntimeState::End);
    EXPECT_FALSE(sound->AudioResource()->isPlaying());
    EXPECT_EQ(Parameter("SoundVolume"), before);
    EXPECT_EQ(Audio().Play(AudioType::Sound, kDc), nullptr);
    Audio().SetSoundEnable(true);
    EXPECT_FALSE(sound->AudioResource()->isPlaying());
    Audio().SetUISoundEnable(false);
    EXPECT_FALSE(Audio().UISoundEnable());
    EXPECT_EQ(Audio().Play(AudioType::UISound, kDc), nullptr);
}

TEST_F(AudioModuleTest, ATypeThatNamesNoCategoryRaises) {
    // The categories have the values 0 to 2. The cases take the first value past them, a negative
    // one that would be a bad index, and one further out.
    for (const int value : {3, -1, 7}) {
        const auto type = static_cast<AudioType>(value);
        const std::string message = "The audio type " + std::to_string(value) + " names no category.";
        EXPECT_EQ(FailureOf([&] { Audio().Play(type, kDc); }), message);
        EXPECT_EQ(FailureOf([&] { Audio().Stop(type); }), message);
    }
}

TEST_F(AudioModuleTest, InitializeRefusesMissingRecordsAndMixers) {
    auto& audio = Audio();
    // The missing list is refused before the old categories are torn down, so a caller that
    // catches this still has a working module.
    EXPECT_EQ(FailureOf([&] { audio.Initialize(std::nullopt); }), "AudioGroupConfig[] is invalid.");
    EXPECT_NE(audio.Category(AudioType::Music), nullptr) << "raised before anything was touched";

    const std::vector<Corvane::AudioGroupConfig> musicOnly = {Testing::AudioRecord(AudioType::Music, 1)};
    // The categories are built in order and the old ones are gone by then. When the Sound record
    // is found missing, the new Music category stays and Sound is null, which Play reports with a
    // message different from the one for an unknown type.
    EXPECT_EQ(FailureOf([&] { audio.Initialize(musicOnly); }),
              "There is no AudioGroupConfig for the audio type Sound.");
    EXPECT_NE(audio.Category(AudioType::Music), nullptr);
    EXPECT_EQ(audio.Category(AudioType::Sound), nullptr);
    EXPECT_EQ(FailureOf([&] { audio.Play(AudioType::Sound, kDc); }), "The Sound category is not built.");

    // A mixer without category groups routes every category to Master.
    Engine::AudioMixer bare("Bare");
    audio.Initialize(setting->audioGroupConfigs, nullptr, &bare);
    EXPECT_EQ(audio.AudioMixer(), &bare);
    EXPECT_EQ(audio.Category(AudioType::UISound)->InstanceRoot()->Name(), "Audio Category - Master");
    EXPECT_EQ(audio.Category(AudioType::UISound)->AudioAgents[0]->AudioResource()->outputAudioMixerGroup.Get(),
              &bare.Master());
}

TEST_F(AudioModuleTest, NoBuiltInMixerFailsTheModulesStart) {
    // The folder has to change before the module is first asked for, since the mixer is looked up
    // when the module starts. Fetching it inside FailureOf catches the exception from that start.
    Engine::Resources::SetFolder(builtIn.Path() / "empty");
    EXPECT_EQ(FailureOf([&] { Corvane::ModuleSystem::GetModule<Corvane::IAudioModule>(); }),
              "There is no audio mixer for the category 'Music': none was given and the built-in resources hold no "
              "'AudioMixer'.");
}

TEST_F(AudioModuleTest, ARecordVolumeOf0MakesMusicEnableSetMinusInfinityWhichIsSilence) {
    // Edited before the first Audio() call, which reads the records. Enabling takes the logarithm
    // of this 0 without the floor that SetMusicVolume applies. The mixer reads back -80, and as
    // that is not above -80 music counts as disabled.
    setting->audioGroupConfigs[0].m_Volume = 0;
    Audio().SetMusicEnable(true);
    EXPECT_EQ(Parameter("MusicVolume"), -80);
    EXPECT_FALSE(Audio().MusicEnable());
}

TEST_F(AudioModuleTest, ThePoolLoadsEachLocationOnceAndGivesEveryUseBack) {
    auto& audio = Audio();
    Engine::ConsoleCapture console;
    // Three listings make two pool entries: each kDc listing starts with a use of its own, and the
    // second gives its use back when it finds the location pooled.
    audio.PutInAudioPool({kDc, kDc, kBroken});
    EXPECT_TRUE(audio.AudioClipPool().empty()) << "nothing is awaited";
    Frame();
    EXPECT_EQ(audio.AudioClipPool().size(), 2u);
    EXPECT_EQ(Uses(kDc), 1) << "the second listing's use went back";
    EXPECT_EQ(Uses(kBroken), 1) << "a failed load is pooled too";
    EXPECT_TRUE(console.Contains("Audio clip 'Assets/Audio/Broken.wav' did not load into the pool: no such clip"));

    const int loads = Engine::AssetStore::LoadCount(kDc);
    audio.PutInAudioPool({kDc});
    EXPECT_EQ(Engine::AssetStore::LoadCount(kDc), loads);
    EXPECT_EQ(Uses(kDc), 1);

    // A pooled hit plays inside Play and takes no use; a pooled failure ends without sound.
    const auto hit = audio.Play(AudioType::Sound, kDc, false, 1, true, true);
    EXPECT_TRUE(hit->AudioResource()->isPlaying());
    EXPECT_EQ(Uses(kDc), 1);
    // The first Sound agent is still playing kDc, so this request goes to the second one and does
    // not disturb the clip that is heard below.
    const auto silent = audio.Play(AudioType::Sound, kBroken, false, 1, true, true);
    EXPECT_EQ(silent->RuntimeState(), AudioAgentRuntimeState::End);

    audio.RemoveClipFromPool({"Assets/Audio/Unknown.wav", kBroken});
    EXPECT_EQ(Uses(kBroken), 0);
    EXPECT_EQ(audio.AudioClipPool().size(), 1u);
    Frame();
    EXPECT_GT(Engine::AudioEngine::BusMeter().peak, 0) << "a released clip still sounds while it plays";
    audio.CleanSoundPool();
    EXPECT_TRUE(audio.AudioClipPool().empty());
    // The agent playing the pooled clip took no use of its own, so giving back the pool's single
    // use brings the count to 0.
    EXPECT_EQ(Uses(kDc), 0);
}

TEST_F(AudioModuleTest, RestartAndANewInitializeLeaveNothingPlayingOrBehind) {
    auto& audio = Audio();
    audio.PutInAudioPool({kOther});
    const auto music = audio.Play(AudioType::Music, kDc, true);
    audio.Play(AudioType::Sound, kShort, false, 1, true);
    audio.SetMusicVolume(0.5f);
    audio.SetSoundEnable(false);
    Frame();
    ASSERT_EQ(Uses(kDc), 1);

    // The state before this call is mixed on purpose: a pooled clip, a looping track, a changed
    // volume and a disabled category, each of which is checked after the restart.
    audio.Restart();
    Frame();
    EXPECT_TRUE(audio.AudioClipPool().empty());
    EXPECT_EQ(Uses(kOther), 0);
    EXPECT_EQ(Uses(kDc), 0);
    EXPECT_EQ(music->AudioResource(), nullptr) << "the old agents' objects are gone";
    EXPECT_EQ(Engine::AudioEngine::BusMeter().peak, 0);
    EXPECT_TRUE(audio.SoundEnable());
    EXPECT_EQ(audio.MusicVolume(), 1) << "the record's volume again";
    // Restart resets the stored volume without writing it to the mixer. The two differ, 1 against
    // -6.02 dB, until SetMusicVolume or SetMusicEnable writes the parameter again.
    EXPECT_NEAR(Parameter("MusicVolume"), -6.0206f, 1e-4) << "the mixer keeps its last value";
    EXPECT_EQ(audio.InstanceRoot()->ChildCount(), 3) << "the old categories' objects went too";

    // Initialize again: the same for a looping track the logic still holds.
    const auto again = audio.Play(AudioType::Music, kDc, true);
    Frame();
    audio.Initialize(setting->audioGroupConfigs);
    Frame();
    EXPECT_EQ(again->AudioResource(), nullptr);
    EXPECT_EQ(Uses(kDc), 0);
    EXPECT_EQ(Engine::AudioEngine::BusMeter().peak, 0);
    // The test's pointer keeps the agent object alive after Initialize has destroyed it, so
    // Destroy can run twice and must not lower the use count again.
    again->Destroy();
    EXPECT_EQ(Uses(kDc), 0) << "a second Destroy gives nothing back";
}

TEST_F(AudioModuleTest, ShutdownStopsEverythingAndEmptiesThePool) {
    auto& audio = Audio();
    audio.PutInAudioPool({kOther});
    Frame();
    const auto music = audio.Play(AudioType::Music, kDc, true);
    const auto pooled = audio.Play(AudioType::Sound, kOther, true, 1, false, true);
    // The agents and their sources outlive this call, which is why they can still be questioned.
    // The pooled clip's use belonged to the pool and goes back, while the music agent's use is its
    // own and stays.
    Corvane::ModuleSystem::Shutdown();
    EXPECT_EQ(music->RuntimeState(), AudioAgentRuntimeState::End);
    EXPECT_FALSE(pooled->AudioResource()->isPlaying());
    EXPECT_EQ(Uses(kOther), 0);
    EXPECT_EQ(Uses(kDc), 1) << "an agent keeps its own load through the shutdown";
    Frame();
    EXPECT_EQ(Engine::AudioEngine::BusMeter().peak, 0);
}

TEST_F(AudioModuleTest, ATimeScaleOf0HoldsTheFadeWhileTheMixGoesOn) {
    auto& audio = Audio();
    const auto music = audio.Play(AudioType::Music, kDc, true);
    Frame();
    // The fade advances by scaled time, so a scale of 0 makes its steps 0 long, while playback
    // does not follow the scale.
    Engine::Time::SetTimeScale(0);
    audio.Play(AudioType::Music, kOther);
    ASSERT_EQ(music->RuntimeState(), AudioAgentRuntimeState::FadingOut);
    const long before = music->AudioResource()->timeSamples();
    Frame(4);
    EXPECT_EQ(music->RuntimeState(), AudioAgentRuntimeState::FadingOut);
    EXPECT_EQ(music->AudioResource()->volume, 1);
    // Four frames move the position on by 12000 samples, here from 3000 to 15000. The remainder
    // covers the wrap of a looping clip of 48000.
    EXPECT_EQ(music->AudioResource()->timeSamples(), (before + 4 * 3000) % 48000);
    EXPECT_EQ(HeardDecibels(), 0);
    Engine::Time::SetTimeScale(1);
    // Four frames take the volume through 0.6875, 0.375 and 0.0625 to 0, and the fifth starts the
    // waiting clip, so fewer frames would still find the old one.
    Frame(5);
    EXPECT_EQ(music->AudioData()->Location(), kOther);
    EXPECT_NEAR(HeardDecibels(), -6.0206f, 1e-3) << "the other clip, at level 0.5";
}

} // namespace
