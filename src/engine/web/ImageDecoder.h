#pragma once

#include "engine/assets/Texture2D.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Turns the bytes of a PNG or JPEG file into a texture of RGBA pixels.
class ImageDecoder {
public:
    // The largest picture decoded, in pixels (4096 × 4096): a small file may declare a huge size,
    // and memory for its pixels is taken before anything is checked against the data.
    static constexpr long long kMaxPixels = 1LL << 24;

    struct Outcome {
        std::shared_ptr<Texture2D> texture; // null when the bytes are no picture this decodes
        std::string error;                  // why not, when texture is null
    };

    // Decoded pixels, RGBA rows top first, or why there are none.
    struct Pixels {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> rgba;
        std::string error; // empty when decoded
    };

    static Outcome Decode(std::string_view bytes, std::string name);
    // Decode in two halves: the pixels on any thread, the texture on the main thread.
    static Pixels DecodePixels(std::string_view bytes);
    static Outcome ToTexture(Pixels decoded, std::string name);
};

} // namespace Engine
