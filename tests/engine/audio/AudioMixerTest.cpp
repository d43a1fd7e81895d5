#include "engine/audio/AudioMixer.h"

#include "engine/base/Exception.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::AudioMixer;
using Engine::AudioMixerGroup;

const char* const kMixerFile = R"({
  "groups": { "name": "Master", "children": [
    { "name": "0", "volume": -6, "children": [ { "name": "0 - 0" } ] },
    { "name": "1", "children": [ { "name": "1 - 0" }, { "name": "1 - 1" } ] },
    { "name": "10" }
  ] },
  "parameters": { "MusicVolume": "Master/0", "SoundVolume": "Master/1" }
})";

std::vector<std::string> PathsOf(const std::vector<AudioMixerGroup*>& groups) {
    std::vector<std::string> paths;
    for (const AudioMixerGroup* group : groups) {
        paths.push_back(group->Path());
    }
    return paths;
}

std::string FailureOf(const std::string& text) {
    try {
        AudioMixer::LoadText(text, "Mixer", "Resources/AudioMixer.mixer.json");
    } catch (const Engine::Exception& error) {
        return error.Message();
    }
    return "<no failure>";
}

TEST(AudioMixerTest, AFileBuildsTheTreeInPreOrderAndFindsGroupsByPath) {
    const auto mixer = AudioMixer::LoadText(kMixerFile, "Mixer", "mixer");
    EXPECT_EQ(PathsOf(mixer->FindMatchingGroups("Master")),
              (std::vector<std::string>{"Master", "Master/0", "Master/0/0 - 0", "Master/1", "Master/1/1 - 0",
                                        "Master/1/1 - 1", "Master/10"}));
    // A path matches itself and what lies below it, never a sibling that shares its start.
    EXPECT_EQ(PathsOf(mixer->FindMatchingGroups("Master/1")),
              (std::vector<std::string>{"Master/1", "Master/1/1 - 0", "Master/1/1 - 1"}));
    EXPECT_EQ(PathsOf(mixer->FindMatchingGroups("Master/1/1 - 1")), (std::vector<std::string>{"Master/1/1 - 1"}));
    EXPECT_TRUE(mixer->FindMatchingGroups("Master/2").empty());
    EXPECT_EQ(mixer->FindMatchingGroups("Master/0").front()->Name(), "0");
    EXPECT_EQ(mixer->FindMatchingGroups("Master/0").front()->Parent(), &mixer->Master());
}

TEST(AudioMixerTest, ParametersAreFadersInDecibelsWithAGetThatCanFail) {
    const auto mixer = AudioMixer::LoadText(kMixerFile, "Mixer", "mixer");
    float value = 123;
    EXPECT_TRUE(mixer->GetFloat("MusicVolume", value));
    EXPECT_EQ(value, -6);
    value = 123;
    EXPECT_FALSE(mixer->GetFloat("UISoundVolume", value));
    EXPECT_EQ(value, 123) << "a failed get leaves the value alone";
    EXPECT_FALSE(mixer->SetFloat("UISoundVolume", 0));

    struct Case {
        float set;
        bool accepted;
        float read;
        float gain;
    };
    const Case cases[] = {
        {0, true, 0, 1},      {-6.0206f, true, -6.0206f, 0.5f}, {-80, true, -80, 0},
        {-200, true, -80, 0}, {-INFINITY, true, -80, 0},        {30, true, 20, 10},
        {NAN, false, 20, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mixer->SetFloat("SoundVolume", c.set), c.accepted) << c.set;
        ASSERT_TRUE(mixer->GetFloat("SoundVolume", value));
        EXPECT_EQ(value, c.read) << c.set;
        EXPECT_NEAR(mixer->FindMatchingGroups("Master/1").front()->Gain(), c.gain, 1e-5) << c.set;
    }
}

TEST(AudioMixerTest, MalformedFilesFailWithTheProblem) {
    const std::string prefix = "The mixer file 'Resources/AudioMixer.mixer.json': ";
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"{", "not valid JSON"},
        {"[]", "a mixer must be a JSON object."},
        {R"({"groups": {"name": "Master", "volume": 1e999}})", "not valid JSON"},
        {"{}", "\"groups\" must hold the \"Master\" group."},
        {R"({"groups": {"name": "Main"}})", "the top group must be named \"Master\"."},
        {R"({"groups": {"name": "Master", "volume": "loud"}})",
         "the volume of 'Master' must be a finite number of decibels."},
        {R"({"groups": {"name": "Master", "children": [{"name": "a/b"}]}})",
         "the group name 'a/b' under 'Master' is empty or holds '/'."},
        {R"({"groups": {"name": "Master", "children": [{"name": ""}]}})",
         "the group name '' under 'Master' is empty or holds '/'."},
        {R"({"groups": {"name": "Master", "children": [{"name": "0"}, {"name": "0"}]}})",
         "the group 'Master' has two children named '0'."},
        {R"({"groups": {"name": "Master", "children": {}}})", "the children of 'Master' must be an array."},
        {R"({"groups": {"name": "Master", "colour": 1}})", "the group 'Master' has an unknown member 'colour'."},
        {R"({"groups": {"name": "Master"}, "parameters": {"MusicVolume": "Master/0"}})",
         "the parameter 'MusicVolume' names no group 'Master/0'."},
        {R"({"groups": {"name": "Master"}, "parameters": {"MusicVolume": 0}})",
         "the parameter 'MusicVolume' must name a group by its path."},
    };
    for (const Case& c : cases) {
        const std::string failure = FailureOf(c.text);
        EXPECT_TRUE(failure.starts_with(prefix + c.problem)) << c.text << "\n" << failure;
    }
}

TEST(AudioMixerTest, FileVolumesAreClampedToTheFadersRange) {
    const auto mixer = AudioMixer::LoadText(
        R"({"groups": {"name": "Master", "volume": 1e300, "children": [{"name": "0", "volume": -1e300}]}})", "Mixer",
        "mixer");
    EXPECT_EQ(mixer->Master().Decibels(), 20);
    EXPECT_EQ(mixer->FindMatchingGroups("Master/0").front()->Decibels(), -80);
}

TEST(AudioMixerTest, GroupsBuiltByHandKeepPreOrder) {
    AudioMixer mixer;
    mixer.AddGroup("Master", "1");
    mixer.AddGroup("Master", "2");
    mixer.AddGroup("Master/1", "1 - 0");
    EXPECT_EQ(PathsOf(mixer.FindMatchingGroups("Master")),
              (std::vector<std::string>{"Master", "Master/1", "Master/1/1 - 0", "Master/2"}));
    EXPECT_THROW(mixer.AddGroup("Master/9", "x"), Engine::ArgumentException);
    EXPECT_THROW(mixer.ExposeParameter("X", "Master/9"), Engine::ArgumentException);
}

} // namespace
