#pragma once

#include "engine/assets/Texture2D.h"

#include <memory>
#include <string>

namespace Engine {

// A picture as user interfaces show it: a view of a texture, which the sprite owns.
class Sprite final : public Object {
    ENGINE_OBJECT(Sprite)
public:
    Sprite(std::string name, std::shared_ptr<Texture2D> texture);

    Texture2D* texture() const noexcept { return m_Texture.get(); }

private:
    std::shared_ptr<Texture2D> m_Texture;
};

} // namespace Engine
