/*
 * Registers Texture2D as deriving from Object and stores the encoded bytes it is given.
 */
#include "engine/assets/Texture2D.h"

namespace Engine {

ENGINE_DEFINE_TYPE(Texture2D, Type::Class<Texture2D>("Engine", "Texture2D").Base<Object>())

Texture2D::Texture2D(std::string name, std::string encodedBytes)
    : Object(std::move(name)), m_EncodedBytes(std::move(encodedBytes)) {}

} // namespace Engine
