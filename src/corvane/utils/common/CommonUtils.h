#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Exception.h"
#include "engine/base/NullableString.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <cstddef>
#include <ranges>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Corvane::Utils {

// The kernel's small helpers. A collection that may be absent is passed by pointer.
class CommonUtils {
public:
    template <std::ranges::sized_range List>
    static bool IsNullOrEmpty(const List* list) {
        return list == nullptr || std::ranges::ssize(*list) <= 0;
    }

    template <std::ranges::sized_range List>
    requires(!std::is_convertible_v<const List&, std::string_view>) static bool IsNullOrEmpty(const List& list) {
        return std::ranges::ssize(list) <= 0;
    }

    static bool IsNullOrEmpty(const Engine::NullableString& value) noexcept { return value.IsNullOrEmpty(); }

    // The outermost T on the path from trans (itself included) to its root; null when there is none
    // or trans is null.
    template <class T>
    static T* FindRoot(const Engine::Transform* trans) {
        T* outermost = nullptr;
        for (const Engine::Transform* node = trans; node != nullptr; node = node->Parent()) {
            if (T* found = node->GetComponent<T>()) {
                outermost = found;
            }
        }
        return outermost;
    }

    // Calls action with each element by index, the count read again before every step: elements
    // the action appends are visited, and removing one skips the element that moves into its place.
    // Each element is copied before the call, so the action may grow the list. A null list does
    // nothing; a null action raises ArgumentNullException.
    template <class T>
    static void IterateList(const std::vector<T>* list, const std::type_identity_t<Engine::Action<const T&>>& action) {
        if (!action) {
            throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'action')");
        }
        if (list == nullptr) {
            return;
        }
        for (std::size_t i = 0; i < list->size(); ++i) {
            const T element = (*list)[i];
            action(element);
        }
    }

    template <class T>
    static void IterateList(const std::vector<T>& list, const std::type_identity_t<Engine::Action<const T&>>& action) {
        IterateList(&list, action);
    }

    // A new list with the same elements in the same order; empty for a null list.
    template <class T>
    static std::vector<T> CopyList(const std::vector<T>* list) {
        return list != nullptr ? *list : std::vector<T>();
    }
};

} // namespace Corvane::Utils
