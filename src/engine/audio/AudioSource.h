#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioRolloffMode.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/ObjRef.h"

#include <memory>
#include <span>

namespace Engine {

// A sound source on a game object, mixed by the AudioEngine into its output group (the master bus
// when it has none or its mixer is gone). Sources are not placed in space: the rolloff mode and
// distances are kept for the logic, and every source is heard at its volume. The volume is kept
// as given and heard clamped to 0 ... 1 (NaN is silence). Playback follows the audio clock, never
// the time scale. Disabling or destroying the source stops it.
class AudioSource final : public MonoBehaviour {
    ENGINE_COMPONENT(AudioSource)
public:
    AudioSource();
    // A copy keeps the settings and clip but does not play.
    AudioSource(const AudioSource& other);

    // Null once the clip is destroyed; a playing source keeps the clip's samples till it stops.
    AudioClip* clip() const noexcept { return m_Clip.Get(); }
    // Stops the source; null clears the clip.
    void SetClip(AudioClip* clip);

    float volume = 1;
    bool loop = false;
    bool playOnAwake = true;
    ObjRef<AudioMixerGroup> outputAudioMixerGroup;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1;
    float maxDistance = 500;

    // From the start of the clip; nothing without a clip.
    void Play();
    // Back to the start, not playing.
    void Stop();
    void Pause();
    void UnPause();
    // False while paused, when stopped and once a clip that does not loop has ended.
    bool isPlaying() const noexcept { return m_Playing && !m_Paused; }

    // Seconds into the clip; setting moves the play position, clamped to the clip.
    float time() const noexcept;
    void SetTime(float seconds);
    // Frames of the clip's rate into the clip.
    long timeSamples() const noexcept { return static_cast<long>(m_Position); }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    friend class AudioEngine;

    // Adds the next frames of the clip, scaled by gain, into stereo (interleaved at the engine's
    // rate), resampling linearly from the clip's rate. The end of a clip that does not loop stops
    // the source within the block, on the frame after its last.
    void Render(std::span<float> stereo, float gain);
    static void AddRun(const float* from, int channels, std::span<float> stereo, float gain);
    void AddInterpolated(const float* samples, long frames, long at, float fraction, std::span<float> frame,
                         float gain) const;
    float HeardVolume() const noexcept;

    ObjRef<AudioClip> m_Clip;
    std::shared_ptr<const AudioClip::Data> m_Data;
    double m_Position = 0;
    bool m_Playing = false;
    bool m_Paused = false;
};

} // namespace Engine
