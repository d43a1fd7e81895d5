#pragma once

#include "corvane/utils/singleton/SingleInstanceRegistry.h"

#include <memory>
#include <type_traits>
#include <typeinfo>

namespace Corvane::Utils {

// The base of a lazily created plain singleton: `class UIModule : public SingleInstance<UIModule>`.
// The instance is shared, so a caller that still holds it after Release keeps a live object, as a
// garbage-collected one would stay alive. Main thread only.
template <class T>
class SingleInstance {
public:
    virtual ~SingleInstance() = default;

    // Created on first use and stored before OnInit runs, so OnInit reading Instance gets itself.
    static std::shared_ptr<T> Instance() {
        static_assert(std::is_base_of_v<SingleInstance<T>, T>, "T must derive from SingleInstance<T>");
        static_assert(std::is_default_constructible_v<T>, "T needs a public parameterless constructor");
        std::shared_ptr<void>& stored = Stored();
        if (!stored) {
            SingleInstanceRegistry::Add(&ResetForTests);
            const std::shared_ptr<T> created = std::make_shared<T>();
            stored = created;
            static_cast<SingleInstance&>(*created).OnInit();
        }
        return std::static_pointer_cast<T>(Stored());
    }

    static bool IsValid() { return Stored() != nullptr; }

    // OnRelease, then the stored instance is dropped, whichever instance this is; the next Instance
    // read creates a new one.
    virtual void Release() {
        OnRelease();
        // Dropped last: the stored reference may be what keeps this object alive.
        const std::shared_ptr<void> released = std::move(Stored());
    }

protected:
    SingleInstance() = default;

    virtual void OnInit() {}
    virtual void OnRelease() {}

private:
    static void ResetForTests() { Stored().reset(); }

    // Kept in the framework library rather than in a static of this template: a library built with
    // hidden visibility would otherwise hold an instance of its own.
    static std::shared_ptr<void>& Stored() {
        static std::shared_ptr<void>& stored = SingleInstanceRegistry::Slot(typeid(T));
        return stored;
    }
};

} // namespace Corvane::Utils
