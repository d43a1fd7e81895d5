#pragma once

#include "engine/base/Exception.h"
#include "engine/scene/Object.h"

#include <cstddef>
#include <memory>
#include <type_traits>

namespace Engine {

// A weak handle to an engine object: it reads as null once the object is destroyed, which is how
// code that keeps an object beyond a call finds out that it is gone. Main thread only.
template <class T>
class ObjRef {
public:
    ObjRef() = default;
    ObjRef(std::nullptr_t) {}
    ObjRef(T* object) : m_Object(object) {
        if (object != nullptr) {
            m_Life = AsObject(object)->Life();
        }
    }
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) ObjRef(const ObjRef<U>& other)
        : ObjRef(static_cast<T*>(other.Get())) {}

    T* Get() const noexcept { return m_Life && m_Life->alive ? m_Object : nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const noexcept { return Get() != nullptr; }

    void Reset() noexcept {
        m_Object = nullptr;
        m_Life.reset();
    }

    friend bool operator==(const ObjRef& a, const ObjRef& b) noexcept { return a.Get() == b.Get(); }
    friend bool operator==(const ObjRef& a, std::nullptr_t) noexcept { return a.Get() == nullptr; }
    friend bool operator==(const ObjRef& a, const T* b) noexcept { return a.Get() == b; }

private:
    static const Object* AsObject(const T* object) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return object;
        } else {
            const auto* engineObject = dynamic_cast<const Object*>(object);
            if (engineObject == nullptr) {
                throw ArgumentException("ObjRef needs an engine object.");
            }
            return engineObject;
        }
    }

    T& Checked() const {
        T* object = Get();
        ThrowIfNull(object);
        return *object;
    }

    T* m_Object = nullptr;
    std::shared_ptr<const ObjectLife> m_Life;
};

} // namespace Engine
