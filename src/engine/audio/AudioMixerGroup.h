#pragma once

#include "engine/audio/AudioMeter.h"
#include "engine/scene/Object.h"

#include <span>
#include <string>
#include <vector>

namespace Engine {

class AudioMixer;

// One group of a mixer's tree: a named bus with a fader in decibels. Its path runs from the root,
// "Master/1/1 - 2". Owned by its mixer and gone with it.
class AudioMixerGroup final : public Object {
    ENGINE_OBJECT(AudioMixerGroup)
public:
    // The fader's floor: at or below it a group is silent.
    static constexpr float kSilentDecibels = -80;
    static constexpr float kLoudestDecibels = 20;

    AudioMixerGroup(std::string name, std::string path, AudioMixer& mixer, AudioMixerGroup* parent);

    const std::string& Path() const noexcept { return m_Path; }
    AudioMixer& Mixer() const noexcept { return m_Mixer; }
    AudioMixerGroup* Parent() const noexcept { return m_Parent; }

    float Decibels() const noexcept { return m_Decibels; }
    // Clamped to kSilentDecibels ... kLoudestDecibels; minus infinity is silence. NaN is refused by
    // the mixer before it gets here.
    void SetDecibels(float decibels) noexcept;
    // The fader's linear gain: exactly 0 at the floor.
    float Gain() const noexcept;

    // The level of the group's output (after its own fader, before its parents') in the last block
    // the mixer took part in.
    const AudioMeter& Meter() const noexcept { return m_Meter; }

private:
    friend class AudioEngine;
    friend class AudioMixer;

    std::string m_Path;
    AudioMixer& m_Mixer;
    AudioMixerGroup* m_Parent;
    float m_Decibels = 0;
    AudioMeter m_Meter;
    // The block being mixed: interleaved stereo.
    std::vector<float> m_Bus;
};

} // namespace Engine
