/*
 * Turns elapsed time into blocks of mixed sound. Advance converts a delta to whole frames and
 * carries the fraction; Render gathers the playing sources, has the mixers clear their buses, lets
 * the sources render, folds the buses into one block, then scales, meters and sends it. All of
 * this works on one shared State, so the last block, its meter and the frame count can be read
 * until the next Render.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ObjRef.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

struct AudioEngine::State {
    Output output;
    // In creation order, which is the order they are mixed in.
    std::vector<ObjRef<AudioSource>> sources;
    // Every mixer a source has played into, so its meters fall to silence once nothing plays.
    std::vector<ObjRef<AudioMixer>> mixers;
    // Sound due but not yet rendered. Advance takes the whole part, so less than one frame remains
    // between its calls.
    double owedFrames = 0;
    std::vector<float> block;
    AudioMeter meter;
    long renderedFrames = 0;
};

AudioEngine::State& AudioEngine::GetState() {
    static State state;
    return state;
}

void AudioEngine::SetOutput(Output output) {
    GetState().output = std::move(output);
}

void AudioEngine::Register(AudioSource& source) {
    GetState().sources.emplace_back(&source);
}

namespace {

// Float deltas are not exact: 1/60 s as a float is 800.00004 frames. Within the delta's own
// rounding of a whole count, the count is what was meant.
double FramesOf(float seconds) {
    const double frames = static_cast<double>(seconds) * AudioEngine::kOutputRate;
    const double whole = std::round(frames);
    // The gap to the next float, in frames. For 1/60 s it is about 0.00009, and the excess of
    // 0.00004 lies within it, so the result is exactly 800.
    const double rounding =
        (static_cast<double>(std::nextafter(seconds, INFINITY)) - seconds) * AudioEngine::kOutputRate;
    return std::fabs(frames - whole) <= rounding ? whole : frames;
}

// Drops the entries that compare equal to null and keeps the others in order. Render calls through
// the references unchecked and relies on this having run.
template <class T>
void Prune(std::vector<ObjRef<T>>& list) {
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

} // namespace

void AudioEngine::Advance(float unscaledDeltaSeconds) {
    State& state = GetState();
    // Written as a negation so that NaN is refused along with zero and negative deltas. The last
    // block then stays as it is.
    if (!(unscaledDeltaSeconds > 0) || !std::isfinite(unscaledDeltaSeconds)) {
        return;
    }
    state.owedFrames += FramesOf(unscaledDeltaSeconds);
    const double longest = kLongestBlockSeconds * kOutputRate;
    // The cap covers the carried fraction too: 2.5 s owe 120000 frames, of which 48000 are
    // rendered and none carried over.
    if (state.owedFrames > longest) {
        state.owedFrames = longest;
    }
    // With 800.5 frames owed, 800 are rendered and 0.5 waits; another 800.5 then make 801.
    const double frames = std::floor(state.owedFrames);
    state.owedFrames -= frames;
    Render(static_cast<long>(frames));
}

void AudioEngine::Render(long frames) {
    State& state = GetState();
    Prune(state.sources);
    const std::size_t samples = static_cast<std::size_t>(std::max(frames, 0L)) * kOutputChannels;
    state.block.assign(samples, 0.0f);

    // Gathered before anything is rendered, because a mixer met here for the first time must still
    // have its buses prepared.
    std::vector<AudioSource*> playing;
    for (const ObjRef<AudioSource>& ref : state.sources) {
        AudioSource* source = ref.Get();
        if (source->isPlaying() && source->m_Data != nullptr) {
            playing.push_back(source);
            if (AudioMixerGroup* group = source->outputAudioMixerGroup.Get();
                group != nullptr &&
                std::find(state.mixers.begin(), state.mixers.end(), &group->Mixer()) == state.mixers.end()) {
                state.mixers.emplace_back(&group->Mixer());
            }
        }
    }
    Prune(state.mixers);
    // Must come before the sources render, or their groups' buses would still hold the previous
    // block. Mixers with nothing playing take part as well, which brings their meters down.
    for (const ObjRef<AudioMixer>& mixer : state.mixers) {
        mixer->BeginBlock(samples);
    }
    for (AudioSource* source : playing) {
        AudioMixerGroup* group = source->outputAudioMixerGroup.Get();
        source->Render(group != nullptr ? std::span<float>(group->m_Bus) : std::span<float>(state.block),
                       source->HeardVolume());
    }
    for (const ObjRef<AudioMixer>& mixer : state.mixers) {
        mixer->FinishBlock(state.block);
    }
    // Applied before metering, so the meter and the output both get the level after the listener.
    const float listener = AudioListener::HeardVolume();
    for (float& sample : state.block) {
        sample *= listener;
    }
    state.meter = AudioMeter::Of(state.block);
    state.renderedFrames += frames;
    if (state.output && !state.block.empty()) {
        state.output(state.block);
    }
}

// A view into the shared block: the next Render overwrites it and may reallocate it, so copy what
// must last.
std::span<const float> AudioEngine::LastBlock() {
    return GetState().block;
}

const AudioMeter& AudioEngine::BusMeter() {
    return GetState().meter;
}

long AudioEngine::RenderedFrames() {
    return GetState().renderedFrames;
}

void AudioEngine::ResetForTests() {
    GetState() = State{};
    AudioListener::ResetForTests();
}

} // namespace Engine
