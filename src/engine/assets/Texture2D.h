#pragma once

#include "engine/scene/Object.h"

#include <string>

namespace Engine {

// A picture. Nothing here draws, so the texture keeps its file's encoded bytes and never decodes them.
class Texture2D final : public Object {
    ENGINE_OBJECT(Texture2D)
public:
    Texture2D(std::string name, std::string encodedBytes);

    const std::string& EncodedBytes() const noexcept { return m_EncodedBytes; }

private:
    std::string m_EncodedBytes;
};

} // namespace Engine
