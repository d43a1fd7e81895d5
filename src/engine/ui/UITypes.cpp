/*
 * Adds the type descriptions of the transforms, canvas parts, camera and visible UI components to
 * the assembly the caller passes in. The list is written by hand, so a new component type that
 * scene files should name needs its own line here.
 */
#include "engine/ui/UITypes.h"

#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace Engine::UI {

void RegisterUITypes(Assembly& assembly) {
    assembly.Add(Transform::StaticType());
    assembly.Add(RectTransform::StaticType());
    assembly.Add(Canvas::StaticType());
    assembly.Add(CanvasScaler::StaticType());
    assembly.Add(GraphicRaycaster::StaticType());
    assembly.Add(Camera::StaticType());
    assembly.Add(Image::StaticType());
    assembly.Add(TextLabel::StaticType());
    assembly.Add(Button::StaticType());
}

} // namespace Engine::UI
