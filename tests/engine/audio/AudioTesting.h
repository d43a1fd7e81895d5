#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFileWriter.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace Testing {

// A clip holding one level on every sample: its heard level is exactly its gains.
inline std::shared_ptr<Engine::AudioClip> ConstantClip(long frames, float level = 1, int channels = 1,
                                                       int frequency = 48000) {
    return Engine::AudioClip::Create("Constant", std::vector<float>(static_cast<std::size_t>(frames * channels), level),
                                     channels, frequency);
}

inline std::vector<float> Sine(long frames, double hertz, int frequency, float amplitude = 0.5f) {
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (long i = 0; i < frames; ++i) {
        samples[static_cast<std::size_t>(i)] =
            amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hertz * static_cast<double>(i) / frequency));
    }
    return samples;
}

// Writes samples as a sound file in the format of the path's ending and answers its bytes.
inline std::string SoundFileBytes(const std::filesystem::path& path, const std::vector<float>& samples, int channels,
                                  int frequency) {
    std::filesystem::create_directories(path.parent_path());
    {
        Engine::AudioFileWriter writer(path, channels, frequency);
        writer.Write(samples);
    }
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace Testing
