/*
 * Registers the texture type and builds textures either from encoded bytes, unchecked, or from
 * pixels that must match the given size.
 */
#include "engine/assets/Texture2D.h"

#include "engine/base/Exception.h"

#include <cstddef>

namespace Engine {

ENGINE_DEFINE_TYPE(Texture2D, Type::Class<Texture2D>("Engine", "Texture2D").Base<Object>())

Texture2D::Texture2D(std::string name, std::string encodedBytes)
    : Object(std::move(name)), m_EncodedBytes(std::move(encodedBytes)) {}

Texture2D::Texture2D(std::string name, int width, int height, std::vector<std::uint8_t> pixels)
    : Object(std::move(name)), m_Width(width), m_Height(height), m_Pixels(std::move(pixels)) {
    // A 2 by 3 texture needs 2 * 3 * 4 = 24 bytes. Signs are tested first, as a negative size
    // would turn huge in the cast.
    if (width < 0 || height < 0 ||
        m_Pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        throw ArgumentException("The pixels do not fill a texture of the given size.");
    }
}

} // namespace Engine
