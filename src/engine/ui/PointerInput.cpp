/*
 * Turns a screen point into a click on one object. The draw list is walked from last drawn to
 * first until a graphic can be hit, then its transform chain is climbed until an object has a live
 * handler. Both overloads end in the same delivery step, whose answer tells the climb when to
 * stop.
 */
#include "engine/ui/PointerInput.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasDrawList.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/IPointerClickHandler.h"

#include <vector>

namespace Engine::UI {
namespace {

bool Contains(const Rect& rect, const Vector2& point) {
    // Edges count as inside, so a point on a border shared by two rectangles lies in both and the
    // later drawn one gets it.
    return point.x >= rect.x && point.x <= rect.xMax() && point.y >= rect.y && point.y <= rect.yMax();
}

bool Hittable(const DrawItem& item, const Vector2& point) {
    if (!item.graphic->raycastTarget() || !Contains(item.pixels, point)) {
        return false;
    }
    const auto* raycaster = item.graphic->GetGameObject()->GetComponentInParent<GraphicRaycaster>(true);
    return raycaster != nullptr && raycaster->IsActiveAndEnabled();
}

std::vector<IPointerClickHandler*> HandlersOn(const GameObject& object) {
    std::vector<IPointerClickHandler*> handlers;
    for (Behaviour* behaviour : object.GetComponents<Behaviour>()) {
        // The interface is unrelated to Behaviour by inheritance, so this cross-cast finds out at
        // run time whether the component implements it.
        if (auto* handler = dynamic_cast<IPointerClickHandler*>(behaviour);
            handler != nullptr && behaviour->IsActiveAndEnabled()) {
            handlers.push_back(handler);
        }
    }
    return handlers;
}

} // namespace

GameObject* PointerInput::Click(const Vector2& screenPosition) {
    const std::vector<DrawItem> items = CanvasDrawList::Collect();
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (!Hittable(*item, screenPosition)) {
            continue;
        }
        for (Transform* node = item->graphic->GetTransform(); node != nullptr; node = node->Parent()) {
            if (Click(*node->GetGameObject(), screenPosition)) {
                return node->GetGameObject();
            }
        }
        // The topmost hit graphic blocks those beneath it even when nothing above it in the
        // hierarchy handles the click.
        return nullptr;
    }
    return nullptr;
}

bool PointerInput::Click(GameObject& target, const Vector2& screenPosition) {
    const std::vector<IPointerClickHandler*> handlers = HandlersOn(target);
    const PointerEventData eventData{screenPosition, &target};
    for (IPointerClickHandler* handler : handlers) {
        handler->OnPointerClick(eventData);
    }
    return !handlers.empty();
}

} // namespace Engine::UI
