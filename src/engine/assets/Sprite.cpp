/*
 * Registers Sprite as deriving from Object and takes shared ownership of its texture.
 */
#include "engine/assets/Sprite.h"

namespace Engine {

ENGINE_DEFINE_TYPE(Sprite, Type::Class<Sprite>("Engine", "Sprite").Base<Object>())

Sprite::Sprite(std::string name, std::shared_ptr<Texture2D> texture)
    : Object(std::move(name)), m_Texture(std::move(texture)) {}

} // namespace Engine
