#pragma once

#include "engine/scene/Object.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// A sound: float PCM frames, interleaved by channel, at the clip's own rate. The samples are
// shared, immutable, with every source that plays the clip, so a clip released while a source
// still plays it goes on sounding until that source lets it go.
class AudioClip final : public Object {
    ENGINE_OBJECT(AudioClip)
public:
    struct Data {
        std::vector<float> samples;
        int channels = 1;
        int frequency = 48000;

        long Frames() const noexcept { return static_cast<long>(samples.size()) / channels; }
    };

    // NaN and infinite samples become 0. ArgumentException for fewer than 1 channel, a rate of 0 or less, or samples
    // that are not a whole number of frames.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels, int frequency);

    int channels() const noexcept { return m_Data->channels; }
    int frequency() const noexcept { return m_Data->frequency; }
    // Frames, one sample per channel each.
    long samples() const noexcept { return m_Data->Frames(); }
    // Seconds.
    float length() const noexcept;
    std::span<const float> Samples() const noexcept { return m_Data->samples; }
    const std::shared_ptr<const Data>& SharedData() const noexcept { return m_Data; }

    AudioClip(std::string name, std::shared_ptr<const Data> data);

private:
    std::shared_ptr<const Data> m_Data;
};

} // namespace Engine
