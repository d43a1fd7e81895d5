#include "engine/ui/TextLabel.h"

namespace Engine::UI {

ENGINE_DEFINE_TYPE(TextLabel, Type::Class<TextLabel>("Engine.UI", "TextLabel").Base<Behaviour>().Creates<Component>())

} // namespace Engine::UI
