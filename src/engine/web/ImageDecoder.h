#pragma once

#include "engine/assets/Texture2D.h"

#include <memory>
#include <string>
#include <string_view>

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

    static Outcome Decode(std::string_view bytes, std::string name);
};

} // namespace Engine
