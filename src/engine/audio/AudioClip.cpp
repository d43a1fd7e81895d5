/*
 * Validates sample data once, in Create, then holds it behind a pointer to const, so the accessors
 * can divide by the channel count and the rate without checks.
 */
#include "engine/audio/AudioClip.h"

#include "engine/base/Exception.h"

#include <cmath>

namespace Engine {

ENGINE_DEFINE_TYPE(AudioClip, Type::Class<AudioClip>("Engine", "AudioClip").Base<Object>())

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
    // Comes before the remainder below, which would divide by zero.
    if (channels < 1) {
        throw ArgumentException("A clip needs at least one channel.");
    }
    if (frequency <= 0) {
        throw ArgumentException("A clip's rate must be above 0.");
    }
    // An empty vector passes and gives a clip of length 0; 5 samples for 2 channels do not.
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        throw ArgumentException("A clip's samples must be a whole number of frames.");
    }
    // A NaN or infinite sample would poison every bus it is mixed into.
    for (float& sample : samples) {
        if (!std::isfinite(sample)) {
            sample = 0;
        }
    }
    auto data = std::make_shared<Data>(Data{std::move(samples), channels, frequency});
    return std::make_shared<AudioClip>(std::move(name), std::move(data));
}

// The accessors dereference data unchecked, so it must not be null.
AudioClip::AudioClip(std::string name, std::shared_ptr<const Data> data)
    : Object(std::move(name)), m_Data(std::move(data)) {}

// Divides as double, since an integer quotient would drop the fraction: 24000 frames at 48000 Hz
// give 0.5.
float AudioClip::length() const noexcept {
    return static_cast<float>(static_cast<double>(samples()) / frequency());
}

} // namespace Engine
