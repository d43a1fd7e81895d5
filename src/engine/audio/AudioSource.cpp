/*
 * Plays a clip by moving a fractional frame position through its shared sample data and adding
 * what it finds to a stereo buffer. SetClip fetches the data, Play arms the source at frame 0, and
 * each Render carries on where the last one ended, then wraps or stops at the clip's end. The
 * other controls change only the position and two flags. Render tests neither those flags nor
 * m_Data, so it must be called only for a playing source that has a clip.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/FieldTable.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// The clip is given by code: the player's scene files name data assets only.
ENGINE_DEFINE_TYPE(AudioSource, Type::Class<AudioSource>("Engine", "AudioSource")
                                    .Base<MonoBehaviour>()
                                    .Creates<Component>()
                                    .Attribute(FieldTable::For<AudioSource>()
                                                   .Add("volume", &AudioSource::volume)
                                                   .Add("loop", &AudioSource::loop)
                                                   .Add("playOnAwake", &AudioSource::playOnAwake)
                                                   .Add("rolloffMode", &AudioSource::rolloffMode,
                                                        {{"Logarithmic", AudioRolloffMode::Logarithmic},
                                                         {"Linear", AudioRolloffMode::Linear},
                                                         {"Custom", AudioRolloffMode::Custom}})
                                                   .Add("minDistance", &AudioSource::minDistance)
                                                   .Add("maxDistance", &AudioSource::maxDistance)))

AudioSource::AudioSource() {
    AudioEngine::Register(*this);
}

AudioSource::AudioSource(const AudioSource& other)
    : MonoBehaviour(other), volume(other.volume), loop(other.loop), playOnAwake(other.playOnAwake),
      outputAudioMixerGroup(other.outputAudioMixerGroup), rolloffMode(other.rolloffMode),
      minDistance(other.minDistance), maxDistance(other.maxDistance), m_Clip(other.m_Clip), m_Data(other.m_Data) {
    // The play position and flags are left out above and keep their defaults, so the copy starts
    // out stopped at frame 0.
    AudioEngine::Register(*this);
}

void AudioSource::SetClip(AudioClip* clip) {
    // Stopping first resets the position, which counts frames of the old clip and could lie past
    // the end of a shorter new one.
    Stop();
    m_Clip = clip;
    // The shared pointer keeps the samples alive for Render even if the clip object goes away.
    m_Data = clip != nullptr ? clip->SharedData() : nullptr;
}

void AudioSource::Play() {
    if (m_Data == nullptr) {
        return;
    }
    // Playing again while already playing restarts the clip, and also ends a pause.
    m_Position = 0;
    m_Playing = true;
    m_Paused = false;
}

void AudioSource::Stop() {
    m_Position = 0;
    m_Playing = false;
    m_Paused = false;
}

void AudioSource::Pause() {
    // A stopped source is not marked as paused.
    if (m_Playing) {
        m_Paused = true;
    }
}

void AudioSource::UnPause() {
    m_Paused = false;
}

float AudioSource::time() const noexcept {
    return m_Data != nullptr ? static_cast<float>(m_Position / m_Data->frequency) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
    // NaN has to be turned away here, because clamp's comparisons are all false for it and would
    // let it through into the position.
    if (m_Data == nullptr || std::isnan(seconds)) {
        return;
    }
    const double frames = static_cast<double>(m_Data->Frames());
    m_Position = std::clamp(static_cast<double>(seconds) * m_Data->frequency, 0.0, frames);
}

void AudioSource::Awake() {
    // Without a clip this does nothing, and SetClip does not start playback, so a clip given later
    // needs its own Play.
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

float AudioSource::HeardVolume() const noexcept {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

// Adds to the buffer instead of overwriting it, so several sources can share one bus; its previous
// content stays in the sum.
void AudioSource::Render(std::span<float> stereo, float gain) {
    const AudioClip::Data& data = *m_Data;
    const long frames = data.Frames();
    const int channels = data.channels;
    // Clip frames per output frame: a clip at half the output rate steps by 0.5, so every second
    // output frame falls midway between two clip frames.
    const double step = static_cast<double>(data.frequency) / AudioEngine::kOutputRate;
    const float* samples = data.samples.data();
    const std::size_t outFrames = stereo.size() / 2;
    std::size_t f = 0;
    while (f < outFrames) {
        const long at = static_cast<long>(m_Position);
        const double fraction = m_Position - static_cast<double>(at);
        // If SetTime lands between two frames, steps of 1 never remove the fraction, and the clip
        // stays on the interpolating branch.
        if (step == 1.0 && fraction == 0.0) {
            // A clip at the bus's rate on a whole frame: a straight run to the block's or the clip's end.
            const std::size_t run = std::min(outFrames - f, static_cast<std::size_t>(frames - at));
            AddRun(samples + at * channels, channels, stereo.subspan(2 * f, 2 * run), gain);
            f += run;
            m_Position += static_cast<double>(run);
        } else {
            AddInterpolated(samples, frames, at, static_cast<float>(fraction), stereo.subspan(2 * f, 2), gain);
            ++f;
            m_Position += step;
        }
        if (m_Position >= static_cast<double>(frames)) {
            if (!loop) {
                Stop();
                return;
            }
            // The remainder keeps the overshoot, so looping does not drift: with 1000 frames and a
            // step of 1.5, position 999 moves to 1000.5 and wraps to 0.5.
            m_Position = std::fmod(m_Position, static_cast<double>(frames));
        }
    }
}

void AudioSource::AddRun(const float* from, int channels, std::span<float> stereo, float gain) {
    const std::size_t count = stereo.size() / 2;
    if (channels == 1) {
        for (std::size_t i = 0; i < count; ++i) {
            const float sample = from[i] * gain;
            stereo[2 * i] += sample;
            stereo[2 * i + 1] += sample;
        }
        return;
    }
    // Clips with more than two channels are heard through their first two; the stride skips the
    // rest.
    for (std::size_t i = 0; i < count; ++i) {
        stereo[2 * i] += from[i * static_cast<std::size_t>(channels)] * gain;
        stereo[2 * i + 1] += from[i * static_cast<std::size_t>(channels) + 1] * gain;
    }
}

void AudioSource::AddInterpolated(const float* samples, long frames, long at, float fraction, std::span<float> frame,
                                  float gain) const {
    const int channels = m_Data->channels;
    long next = at + 1;
    // The last frame has no successor: a loop blends it into frame 0 to join the seam, otherwise
    // it blends with itself and holds its level.
    if (next >= frames) {
        next = loop ? 0 : at;
    }
    const float* here = samples + at * channels;
    const float* there = samples + next * channels;
    const float left = here[0] + (there[0] - here[0]) * fraction;
    const float right = channels > 1 ? here[1] + (there[1] - here[1]) * fraction : left;
    frame[0] += left * gain;
    frame[1] += right * gain;
}

} // namespace Engine
