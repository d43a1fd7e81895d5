#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeinfo>

namespace Corvane {

// A pointer whose static type is known only at run time, that can still be had as a pointer to any
// public, unambiguous base of that type: the conversion C# makes when it hands a reference to a
// parameter of a base type. C++ has no run-time test for "is a base of" given two type_infos, but
// the matching of a thrown pointer against a handler is exactly that test, so the conversion throws
// the pointer as its own type and lets a handler of the wanted type catch it. That costs one throw,
// paid only when the wanted type is not the pointer's own.
class ErasedPointer {
public:
    ErasedPointer() = default;

    template <class Y>
    requires std::is_class_v<Y>
    explicit ErasedPointer(Y* pointer)
        : m_Pointer(const_cast<std::remove_cv_t<Y>*>(pointer)), m_Type(&typeid(Y*)), m_Offer(&Offer<Y>) {}

    // The static type of the pointer (typeid(Y*)); null for an empty ErasedPointer.
    const std::type_info* Type() const noexcept { return m_Type; }

    // The pointer as X* when a Y* converts to it implicitly; nothing otherwise (or when empty).
    // A null pointer converts like any other.
    template <class X>
    requires std::is_class_v<X> std::optional<X*> As()
    const {
        if (m_Type == nullptr) {
            return std::nullopt;
        }
        if (*m_Type == typeid(X*)) {
            return static_cast<X*>(m_Pointer);
        }
        X* converted = nullptr;
        if (!m_Offer(m_Pointer, &Receive<X>, &converted)) {
            return std::nullopt;
        }
        return converted;
    }

private:
    using Raise = void (*)(void* pointer);
    using Receiver = void (*)(Raise raise, void* pointer, void* out);
    using Offerer = bool (*)(void* pointer, Receiver receive, void* out);

    template <class Y>
    static void RaiseAs(void* pointer) {
        throw static_cast<Y*>(pointer);
    }

    // Runs on the wanted type's side: catches the raised pointer when it converts to X*; anything
    // else passes through to the offering side.
    template <class X>
    static void Receive(Raise raise, void* pointer, void* out) {
        try {
            raise(pointer);
        } catch (X* converted) {
            *static_cast<X**>(out) = converted;
        }
    }

    // Runs on the pointer's own side, the only place that can name its type to catch it back.
    template <class Y>
    static bool Offer(void* pointer, Receiver receive, void* out) {
        try {
            receive(&RaiseAs<Y>, pointer, out);
            return true;
        } catch (Y*) {
            return false;
        }
    }

    void* m_Pointer = nullptr;
    const std::type_info* m_Type = nullptr;
    Offerer m_Offer = nullptr;
};

// A shared object held without its static type, to be had later as a shared pointer to any public,
// unambiguous base of that type (sharing ownership with the original).
class ErasedShared {
public:
    ErasedShared() = default;
    ErasedShared(std::nullptr_t) {}

    template <class Y>
    requires std::is_class_v<Y> ErasedShared(std::shared_ptr<Y> object)
        : m_Pointer(object.get()), m_Owner(std::move(object)) {}

    bool IsNull() const noexcept { return m_Owner == nullptr; }

    // The object as a shared_ptr<X>; null when it is null or does not convert.
    template <class X>
    requires std::is_class_v<X> std::shared_ptr<X> As()
    const {
        if (m_Owner == nullptr) {
            return nullptr;
        }
        const std::optional<X*> converted = m_Pointer.As<X>();
        return converted ? std::shared_ptr<X>(m_Owner, *converted) : nullptr;
    }

private:
    ErasedPointer m_Pointer;
    std::shared_ptr<const void> m_Owner;
};

} // namespace Corvane
