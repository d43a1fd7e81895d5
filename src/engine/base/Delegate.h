#pragma once

#include "engine/base/Exception.h"
#include "engine/base/ObjectLife.h"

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

    // The function pointer or member pointer the key was made from, as the type it was made from.
    template <class T>
    T Bound() const noexcept {
        static_assert(sizeof(T) <= sizeof(m_Bytes) && std::is_trivially_copyable_v<T>);
        T bound;
        std::memcpy(&bound, m_Bytes.data(), sizeof(bound));
        return bound;
    }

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

class Object;

template <class Signature>
class Delegate;

namespace DelegateDetail {

// Out of line, so that a delegate call stays small enough to be inlined where it is made.
[[noreturn]] void ThrowNullCall();

} // namespace DelegateDetail

// A callable with C#-delegate equality. An empty delegate is "null": calling it raises
// NullReferenceException.
//
// A binding to a member function is held in the delegate itself (the object, the member pointer in
// the key, and a thunk that calls one through the other), so making, copying and calling one never
// allocates; only other callables go through a std::function. A delegate bound to an engine object
// (an Engine::Object) watches that object's life record: once the object is freed the call is
// skipped and answers R{}, and Expired() tells a list that the entry can go.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    Delegate(R (*function)(Args...)) {
        if (function != nullptr) {
            m_Thunk = &CallFunction;
            m_ErasedThunk = ErasedOf<&CallFunction>();
            m_Key = DelegateKey::ForFunction(function);
        }
    }

    template <class C, class Base, class MR, class... MArgs>
    requires std::is_base_of_v<Base, C> Delegate(C* object, MR (Base::*member)(MArgs...)) {
        BindMember<Base>(object, member);
    }

    template <class C, class Base, class MR, class... MArgs>
    requires std::is_base_of_v<Base, C> Delegate(const C* object, MR (Base::*member)(MArgs...) const) {
        BindMember<const Base>(object, member);
    }

    // Bound weakly: once the object is gone the call does nothing (and answers R{}).
    template <class C, class Base, class MR, class... MArgs>
    requires std::is_base_of_v<Base, C> Delegate(const std::shared_ptr<C>& object, MR (Base::*member)(MArgs...)) {
        BindMember<Base>(object.get(), member);
        m_Owner = object;
        m_Weak = true;
        m_Thunk = &CallOwnedMember<Base, decltype(member)>;
        m_ErasedThunk = ErasedOf<&CallOwnedMember<Base, decltype(member)>>();
    }

    // Any other callable: equal only to its own copies.
    template <class F>
    requires(!std::is_convertible_v<F, R (*)(Args...)> && !std::is_same_v<std::decay_t<F>, Delegate> &&
             std::is_invocable_r_v<R, F&, Args...>) Delegate(F&& callable)
        : m_Thunk(&CallCallable), m_ErasedThunk(ErasedOf<&CallCallable>()), m_Key(DelegateKey::Unique()),
          m_Call(std::forward<F>(callable)) {}

    // A captureless lambda decays to a function pointer and is then keyed by that pointer, so the
    // same lambda expression compares equal to itself each time it is turned into a delegate.
    template <class F>
    requires(std::is_convertible_v<F, R (*)(Args...)> && !std::is_same_v<std::decay_t<F>, Delegate> &&
             !std::is_pointer_v<std::decay_t<F>>) Delegate(F&& callable)
        : Delegate(static_cast<R (*)(Args...)>(callable)) {}

    explicit operator bool() const noexcept { return m_Thunk != nullptr; }
    const DelegateKey& Key() const noexcept { return m_Key; }
    const void* Target() const noexcept { return m_Key.Target(); }

    // True once the object the delegate is bound to is gone (an engine object freed, or the last
    // owner of a weakly bound one let go): calls do nothing from then on.
    bool Expired() const noexcept { return (m_Life != nullptr && m_Life->freed) || (m_Weak && m_Owner.expired()); }

    R operator()(Args... args) const {
        if (m_Thunk == nullptr) [[unlikely]] {
            DelegateDetail::ThrowNullCall();
        }
        return m_Thunk(*this, std::forward<Args>(args)...);
    }
    R Invoke(Args... args) const { return (*this)(std::forward<Args>(args)...); }

    // The call for a caller that holds its arguments type-erased (the event bus): each argument by
    // address, as an object of the parameter's decayed type, and the delegate as `self`. One
    // indirect call reaches the binding, as operator() does. Null for a null delegate, and for one
    // whose parameters cannot take such arguments (non-const references, move-only values).
    using ErasedCall = R (*)(const void* self, const void* const* arguments);
    ErasedCall ErasedThunk() const noexcept { return m_ErasedThunk; }

    friend bool operator==(const Delegate& a, const Delegate& b) noexcept {
        return static_cast<bool>(a) == static_cast<bool>(b) && (!a || a.m_Key == b.m_Key);
    }
    friend bool operator==(const Delegate& a, std::nullptr_t) noexcept { return !a; }

private:
    using Thunk = R (*)(const Delegate& self, Args... args);

    static void RequireObject(const void* object) {
        if (object == nullptr) {
            throw ArgumentNullException("Delegate to an instance method cannot have null 'this'.");
        }
    }

    template <class Receiver, class C, class M>
    void BindMember(C* object, M member) {
        RequireObject(object);
        m_Receiver = const_cast<void*>(static_cast<const void*>(static_cast<Receiver*>(object)));
        m_Key = DelegateKey::ForMember(static_cast<const Receiver*>(object), member);
        if constexpr (std::is_base_of_v<Object, C>) {
            m_Life = LifeOf(object);
            m_Thunk = &CallLiveMember<Receiver, M>;
            m_ErasedThunk = ErasedOf<&CallLiveMember<Receiver, M>>();
        } else {
            m_Thunk = &CallMember<Receiver, M>;
            m_ErasedThunk = ErasedOf<&CallMember<Receiver, M>>();
        }
    }

    // Dependent on the object's type, so that Object is complete only where a binding to one is made.
    template <class C>
    static std::shared_ptr<const ObjectLife> LifeOf(const C* object) {
        return object->Life();
    }

    static R CallFunction(const Delegate& self, Args... args) {
        return self.m_Key.template Bound<R (*)(Args...)>()(std::forward<Args>(args)...);
    }

    template <class Receiver, class M>
    static R CallMember(const Delegate& self, Args... args) {
        const M member = self.m_Key.template Bound<M>();
        return (static_cast<Receiver*>(self.m_Receiver)->*member)(std::forward<Args>(args)...);
    }

    template <class Receiver, class M>
    static R CallLiveMember(const Delegate& self, Args... args) {
        if (self.m_Life->freed) {
            return R();
        }
        return CallMember<Receiver, M>(self, std::forward<Args>(args)...);
    }

    template <class Receiver, class M>
    static R CallOwnedMember(const Delegate& self, Args... args) {
        if (const auto strong = self.m_Owner.lock()) {
            return CallMember<Receiver, M>(self, std::forward<Args>(args)...);
        }
        return R();
    }

    static R CallCallable(const Delegate& self, Args... args) { return self.m_Call(std::forward<Args>(args)...); }

    // Arguments taken by address can be handed on when each parameter takes a const lvalue of its
    // decayed type (by value or by const reference).
    static constexpr bool kErasable = (std::is_convertible_v<const std::decay_t<Args>&, Args> && ...);

    template <Thunk thunk>
    static constexpr ErasedCall ErasedOf() {
        if constexpr (kErasable) {
            return &Erased<thunk>;
        } else {
            return nullptr;
        }
    }

    // The thunk with its arguments taken by address; the thunk itself is inlined into it.
    template <Thunk thunk>
    static R Erased(const void* self, const void* const* arguments) {
        return ErasedWith<thunk>(*static_cast<const Delegate*>(self), arguments, std::index_sequence_for<Args...>{});
    }
    template <Thunk thunk, std::size_t... I>
    static R ErasedWith(const Delegate& self, [[maybe_unused]] const void* const* arguments,
                        std::index_sequence<I...>) {
        return thunk(self, *static_cast<const std::decay_t<Args>*>(arguments[I])...);
    }

    Thunk m_Thunk = nullptr;
    ErasedCall m_ErasedThunk = nullptr;
    void* m_Receiver = nullptr;
    DelegateKey m_Key;
    std::shared_ptr<const ObjectLife> m_Life;
    std::weak_ptr<const void> m_Owner;
    bool m_Weak = false;
    std::function<R(Args...)> m_Call;
};

// Shorthands for the C# Action and Func families.
template <class... Args>
using Action = Delegate<void(Args...)>;
template <class R, class... Args>
using Func = Delegate<R(Args...)>;

namespace DelegateDetail {

template <class M>
struct Method;
template <class C, class... Args>
struct Method<void (C::*)(Args...)> {
    using Action = Engine::Action<Args...>;
    static constexpr std::size_t kArity = sizeof...(Args);
};
template <class C, class... Args>
struct Method<void (C::*)(Args...) const> : Method<void (C::*)(Args...)> {};

} // namespace DelegateDetail

// The Action a void member function makes, for operations that take (object, &Class::Method) in
// one call, the C++ form of a C# method group.
template <class M>
using MethodAction = typename DelegateDetail::Method<M>::Action;
template <class M>
inline constexpr std::size_t kMethodArity = DelegateDetail::Method<M>::kArity;

// A void member function that can be bound to the object.
template <class M, class C>
concept MethodOf = requires {
    typename DelegateDetail::Method<M>::Action;
}
&&std::is_constructible_v<MethodAction<M>, C*, M>;

} // namespace Engine
