#pragma once

#include "corvane/modules/ui/core/UIBase.h"

#include <string_view>

namespace Corvane {

// Lookups below a UI element. A path names descendants by name, "a/b", inactive ones included.
// Every lookup answers null when there is nothing to look below (an element whose panel has not
// arrived) or nothing at the path.
class UIBaseExtend {
public:
    static Engine::Transform* FindChild(const UIBase& uiBase, std::string_view path);
    static Engine::Transform* FindChild(const UIBase& uiBase, const Engine::Transform* trans, std::string_view path);

    template <class T>
    static T* FindChildComponent(const UIBase& uiBase, std::string_view path) {
        return ComponentOf<T>(FindChild(uiBase, path));
    }
    template <class T>
    static T* FindChildComponent(const UIBase& uiBase, const Engine::Transform* trans, std::string_view path) {
        return ComponentOf<T>(FindChild(uiBase, trans, path));
    }

private:
    template <class T>
    static T* ComponentOf(const Engine::Transform* found) {
        return found != nullptr ? found->GetGameObject()->GetComponent<T>() : nullptr;
    }
};

} // namespace Corvane
