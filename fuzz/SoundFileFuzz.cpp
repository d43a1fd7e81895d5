// Arbitrary bytes as a sound file and as a mixer file: the two kinds of audio asset read from
// outside. The first byte picks the kind.
//
// Checked: decoding either yields a clip whose samples are a whole number of finite frames at a
// positive rate, or raises Engine::Exception; a mixer either loads with "Master" first and every
// group's path its parent's path and name, or raises Engine::Exception. Nothing else escapes.

#include "engine/audio/AudioClipDecoder.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Exception.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void DecodeSound(std::span<const std::uint8_t> bytes) {
    try {
        const auto clip = Engine::AudioClipDecoder::Decode(bytes, "Fuzz", "fuzz");
        Check(clip->channels() >= 1 && clip->frequency() > 0 && clip->samples() > 0);
        Check(clip->Samples().size() == static_cast<std::size_t>(clip->samples() * clip->channels()));
        for (const float sample : clip->Samples()) {
            Check(std::isfinite(sample));
        }
    } catch (const Engine::Exception&) {
    }
}

void LoadMixer(std::span<const std::uint8_t> bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    try {
        const auto mixer = Engine::AudioMixer::LoadText(text, "Fuzz", "fuzz");
        Check(mixer->Groups().front()->Path() == "Master");
        for (const auto& group : mixer->Groups()) {
            if (group->Parent() != nullptr) {
                Check(group->Path() == group->Parent()->Path() + "/" + group->Name());
            }
        }
    } catch (const Engine::Exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    if (data[0] % 2 == 0) {
        DecodeSound(rest);
    } else {
        LoadMixer(rest);
    }
    return 0;
}
