#pragma once

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace Engine {

// Decodes the bytes of a sound file (WAV, FLAC, Ogg Vorbis, and whatever else libsndfile reads)
// into a clip. A file that cannot be read, holds no frames, ends before its header says it does or
// would take more than 64 Mi samples raises an Exception naming `shownAs` and the problem: a broken file fails its
// load, it never plays as a shorter or empty sound.
class AudioClipDecoder {
public:
    static std::shared_ptr<AudioClip> Decode(std::span<const std::uint8_t> bytes, std::string name,
                                             const std::string& shownAs);
};

} // namespace Engine
