/*
 * Limits a group's fader in decibels and turns it into the linear factor for its samples.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ENGINE_DEFINE_TYPE(AudioMixerGroup, Type::Class<AudioMixerGroup>("Engine", "AudioMixerGroup").Base<Object>())

AudioMixerGroup::AudioMixerGroup(std::string name, std::string path, AudioMixer& mixer, AudioMixerGroup* parent)
    : Object(std::move(name)), m_Path(std::move(path)), m_Mixer(mixer), m_Parent(parent) {}

void AudioMixerGroup::SetDecibels(float decibels) noexcept {
    m_Decibels = std::clamp(decibels, kSilentDecibels, kLoudestDecibels);
}

float AudioMixerGroup::Gain() const noexcept {
    // The power below would still give 0.0001 at -80, so true silence needs its own case.
    if (m_Decibels <= kSilentDecibels) {
        return 0;
    }
    // Amplitude decibels: -20 gives 0.1, 0 gives 1 and 20 gives 10.
    return static_cast<float>(std::pow(10.0, static_cast<double>(m_Decibels) / 20.0));
}

} // namespace Engine
