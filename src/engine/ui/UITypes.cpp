/*
 * Adds the type descriptions of Image and TextLabel to the caller's assembly.
 */
#include "engine/ui/UITypes.h"

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace Engine::UI {

void RegisterUITypes(Assembly& assembly) {
    assembly.Add(Image::StaticType());
    assembly.Add(TextLabel::StaticType());
}

} // namespace Engine::UI
