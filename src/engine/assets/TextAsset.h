#pragma once

#include "engine/scene/Object.h"

#include <cstdint>
#include <span>
#include <string>

namespace Engine {

// The bytes of a file (.bytes, .txt, .json), kept exactly as they were read: no decoding, no
// trimming, zero bytes included.
class TextAsset final : public Object {
    ENGINE_OBJECT(TextAsset)
public:
    TextAsset(std::string name, std::string bytes);

    const std::string& text() const noexcept { return m_Bytes; }
    std::span<const std::uint8_t> bytes() const noexcept;

private:
    std::string m_Bytes;
};

} // namespace Engine
