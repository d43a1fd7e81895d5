/*
 * Resolves descendant paths from the element's own rectangle or a given transform, turning a null
 * start into a null result.
 */
#include "corvane/modules/ui/core/UIBaseExtend.h"

namespace Corvane {

Engine::Transform* UIBaseExtend::FindChild(const UIBase& uiBase, std::string_view path) {
    return FindChild(uiBase, uiBase.rectTransform(), path);
}

Engine::Transform* UIBaseExtend::FindChild(const UIBase&, const Engine::Transform* trans, std::string_view path) {
    return trans != nullptr ? trans->Find(path) : nullptr;
}

} // namespace Corvane
