/*
 * Registers TextAsset under Object and exposes its string as bytes.
 */
#include "engine/assets/TextAsset.h"

namespace Engine {

ENGINE_DEFINE_TYPE(TextAsset, Type::Class<TextAsset>("Engine", "TextAsset").Base<Object>())

TextAsset::TextAsset(std::string name, std::string bytes) : Object(std::move(name)), m_Bytes(std::move(bytes)) {}

// The span points into m_Bytes and must not outlive the asset.
std::span<const std::uint8_t> TextAsset::bytes() const noexcept {
    return {reinterpret_cast<const std::uint8_t*>(m_Bytes.data()), m_Bytes.size()};
}

} // namespace Engine
