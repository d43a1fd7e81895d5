#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace Engine {

// The level of one rendered block: the largest absolute sample and the root mean square over all
// samples of both channels, linear, with their values in decibels (minus infinity for silence).
struct AudioMeter {
    float peak = 0;
    float rms = 0;

    float PeakDecibels() const noexcept { return ToDecibels(peak); }
    float RmsDecibels() const noexcept { return ToDecibels(rms); }

    static AudioMeter Of(std::span<const float> samples) noexcept {
        AudioMeter meter;
        double sum = 0;
        for (const float sample : samples) {
            meter.peak = std::max(meter.peak, std::fabs(sample));
            sum += static_cast<double>(sample) * sample;
        }
        if (!samples.empty()) {
            meter.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
        }
        return meter;
    }

    static float ToDecibels(float level) noexcept {
        return level > 0 ? static_cast<float>(20.0 * std::log10(static_cast<double>(level)))
                         : -std::numeric_limits<float>::infinity();
    }
};

} // namespace Engine
