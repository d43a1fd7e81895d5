#pragma once

#include "engine/scene/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// A picture. A texture read from a content file keeps its encoded bytes and is not decoded, as
// nothing here draws; a texture made from decoded pixels (an image download) carries its size and
// its pixels as RGBA, 8 bits a channel, rows top first.
class Texture2D final : public Object {
    ENGINE_OBJECT(Texture2D)
public:
    Texture2D(std::string name, std::string encodedBytes);
    Texture2D(std::string name, int width, int height, std::vector<std::uint8_t> pixels);

    const std::string& EncodedBytes() const noexcept { return m_EncodedBytes; }
    // 0 for a texture that was not decoded.
    int width() const noexcept { return m_Width; }
    int height() const noexcept { return m_Height; }
    const std::vector<std::uint8_t>& Pixels() const noexcept { return m_Pixels; }

private:
    std::string m_EncodedBytes;
    int m_Width = 0;
    int m_Height = 0;
    std::vector<std::uint8_t> m_Pixels;
};

} // namespace Engine
