#pragma once

#include "engine/base/Exception.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Engine {

// What makes two delegates equal: the same function bound to the same object. A free function is
// keyed by its address, a member function by (object, member pointer), any other callable by an
// identity that only its own copies share.
class DelegateKey {
public:
    DelegateKey() = default;

    template <class F>
    static DelegateKey ForFunction(F* function) {
        DelegateKey key;
        key.m_Signature = &typeid(F*);
        std::memcpy(key.m_Bytes.data(), &function, sizeof(function));
        return key;
    }

    template <class C, class M>
    static DelegateKey ForMember(const C* object, M member) {
        static_assert(sizeof(M) <= sizeof(m_Bytes), "member pointer larger than the key");
        DelegateKey key;
        key.m_Object = MostDerived(object);
        key.m_Signature = &typeid(M);
        std::memcpy(key.m_Bytes.data(), &member, sizeof(member));
        return key;
    }

    // Defined in the engine library, so that every library loaded at run time draws from one counter.
    static DelegateKey Unique();

    // The object the delegate is bound to (null for free functions and plain callables).
    const void* Target() const noexcept { return m_Object; }

    friend bool operator==(const DelegateKey& a, const DelegateKey& b) noexcept {
        return a.m_Object == b.m_Object && a.m_Bytes == b.m_Bytes &&
               (a.m_Signature == b.m_Signature || (a.m_Signature && b.m_Signature && *a.m_Signature == *b.m_Signature));
    }

private:
    template <class C>
    static const void* MostDerived(const C* object) {
        // The same object bound through two different bases still compares equal.
        if constexpr (std::is_polymorphic_v<C>) {
            return dynamic_cast<const void*>(object);
        } else {
            return object;
        }
    }

    const void* m_Object = nullptr;
    const std::type_info* m_Signature = nullptr;
    std::array<unsigned char, 16> m_Bytes{};
};

template <class Signature>
class Delegate;

// A callable with C#-delegate equality. An empty delegate is "null": calling it raises
// NullReferenceException.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    Delegate(R (*function)(Args...)) {
        if (function != nullptr) {
            m_Call = function;
            m_Key = DelegateKey::ForFunction(function);
        }
    }

    template <class C, class Base, class MR, class... MArgs>
        requires std::is_base_of_v<Base, C>
    Delegate(C* object, MR (Base::*member)(MArgs...))
        : m_Call([object, member](Args... args) -> R { return (object->*member)(std::forward<Args>(args)...); }),
          m_Key(DelegateKey::ForMember(static_cast<const Base*>(object), member)) {
        RequireObject(object);
    }

    template <class C, class Base, class MR, class... MArgs>
        requires std::is_base_of_v<Base, C>
    Delegate(const C* object, MR (Base::*member)(MArgs...) const)
        : m_Call([object, member](Args... args) -> R { return (object->*member)(std::forward<Args>(args)...); }),
          m_Key(DelegateKey::ForMember(static_cast<const Base*>(object), member)) {
        RequireObject(object);
    }

    // Bound weakly: once the object is gone the call does nothing (and answers R{}).
    template <class C, class Base, class MR, class... MArgs>
        requires std::is_base_of_v<Base, C>
    Delegate(const std::shared_ptr<C>& object, MR (Base::*member)(MArgs...))
        : m_Call([weak = std::weak_ptr<C>(object), member](Args... args) -> R {
              if (auto strong = weak.lock()) {
                  return (strong.get()->*member)(std::forward<Args>(args)...);
              }
              return R();
          }),
          m_Key(DelegateKey::ForMember(static_cast<const Base*>(object.get()), member)) {
        RequireObject(object.get());
    }

    // Any other callable: equal only to its own copies.
    template <class F>
        requires(!std::is_convertible_v<F, R (*)(Args...)> && !std::is_same_v<std::decay_t<F>, Delegate> &&
                 std::is_invocable_r_v<R, F&, Args...>)
    Delegate(F&& callable) : m_Call(std::forward<F>(callable)), m_Key(DelegateKey::Unique()) {}

    // A captureless lambda decays to a function pointer and is then keyed by that pointer, so the
    // same lambda expression compares equal to itself each time it is turned into a delegate.
    template <class F>
        requires(std::is_convertible_v<F, R (*)(Args...)> && !std::is_same_v<std::decay_t<F>, Delegate> &&
                 !std::is_pointer_v<std::decay_t<F>>)
    Delegate(F&& callable) : Delegate(static_cast<R (*)(Args...)>(callable)) {}

    explicit operator bool() const noexcept { return static_cast<bool>(m_Call); }
    const DelegateKey& Key() const noexcept { return m_Key; }
    const void* Target() const noexcept { return m_Key.Target(); }

    R operator()(Args... args) const {
        if (!m_Call) {
            throw NullReferenceException();
        }
        return m_Call(std::forward<Args>(args)...);
    }
    R Invoke(Args... args) const { return (*this)(std::forward<Args>(args)...); }

    friend bool operator==(const Delegate& a, const Delegate& b) noexcept {
        return static_cast<bool>(a) == static_cast<bool>(b) && (!a || a.m_Key == b.m_Key);
    }
    friend bool operator==(const Delegate& a, std::nullptr_t) noexcept { return !a; }

private:
    static void RequireObject(const void* object) {
        if (object == nullptr) {
            throw ArgumentNullException("Delegate to an instance method cannot have null 'this'.");
        }
    }

    std::function<R(Args...)> m_Call;
    DelegateKey m_Key;
};

// Shorthands for the C# Action and Func families.
template <class... Args>
using Action = Delegate<void(Args...)>;
template <class R, class... Args>
using Func = Delegate<R(Args...)>;

} // namespace Engine
