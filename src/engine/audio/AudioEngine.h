#pragma once

#include "engine/audio/AudioMeter.h"

#include <functional>
#include <span>

namespace Engine {

class AudioSource;

// The software mixer. Every frame the loop advances it by the frame's unscaled time, and it renders
// that much sound at 48 kHz: every playing source into its output group, each group's bus through
// its fader into its parent, every mixer's master and the sources without a group into one stereo
// bus, scaled by the listener's volume. A source's gain is its volume; the faders on its group's
// path and the listener's volume follow, so a source is heard at volume x the faders' gains x the
// listener's volume. Gains hold for a whole block, so what is heard in a frame is the state the frame
// left. Deterministic and headless: no device is opened, the bus goes to the output if one is set
// and nowhere otherwise. Main thread only.
class AudioEngine {
public:
    static constexpr int kOutputRate = 48000;
    static constexpr int kOutputChannels = 2;
    // A longer frame renders this much; the rest is dropped, as a stalled device drops it.
    static constexpr double kLongestBlockSeconds = 1;

    using Output = std::function<void(std::span<const float> interleaved)>;
    // Receives every rendered block; an empty function sends the mix nowhere.
    static void SetOutput(Output output);

    // The frame loop's step, after the late update. The frames of sound owed are kept with their
    // fraction, so the blocks add up to the clock: a delta within float rounding of a whole number
    // of frames counts as exactly that number (1/60 s is 800 frames, every frame).
    static void Advance(float unscaledDeltaSeconds);
    // Renders exactly frames of sound now.
    static void Render(long frames);

    // The last block, interleaved stereo after the listener's volume, and its level.
    static std::span<const float> LastBlock();
    static const AudioMeter& BusMeter();
    static long RenderedFrames();

    // Forgets the output, the sources, the fraction owed and the counts; the listener's volume too.
    static void ResetForTests();

private:
    friend class AudioSource;

    struct State;
    static State& GetState();
    static void Register(AudioSource& source);
};

} // namespace Engine
