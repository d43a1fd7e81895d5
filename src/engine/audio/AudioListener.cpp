/*
 * Keeps one master volume for the whole process, stored as given and limited only when HeardVolume
 * reads it: after SetVolume(1.5), volume() is 1.5 and the heard volume 1.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

namespace Engine {

ENGINE_DEFINE_TYPE(AudioListener,
                   Type::Class<AudioListener>("Engine", "AudioListener").Base<Behaviour>().Creates<Component>())

namespace {

float& Volume() {
    static float volume = 1;
    return volume;
}

} // namespace

float AudioListener::volume() {
    return Volume();
}

void AudioListener::SetVolume(float volume) {
    Volume() = volume;
}

float AudioListener::HeardVolume() {
    // NaN is tested first because std::clamp would pass it through.
    return std::isnan(Volume()) ? 0.0f : std::clamp(Volume(), 0.0f, 1.0f);
}

void AudioListener::ResetForTests() {
    Volume() = 1;
}

} // namespace Engine
