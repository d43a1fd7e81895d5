#pragma once

#include "corvane/core/ErasedPointer.h"
#include "engine/base/Delegate.h"

#include <array>
#include <cstddef>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Corvane {

class AnyDelegate;

// The type an event argument or a listener parameter is known by: its decayed type, with every
// kind of text read as std::string, so that Send(id, "a") reaches a listener of a std::string.
template <class T>
using EventValue =
    std::conditional_t<std::is_same_v<std::decay_t<T>, const char*> || std::is_same_v<std::decay_t<T>, char*> ||
                           std::is_same_v<std::decay_t<T>, std::string_view>,
                       std::string, std::decay_t<T>>;

// What a send knows of one argument's declared type. Pointers (raw and shared) to classes are the
// C# reference types: they can also reach a listener of a base type. A delegate can also reach a
// listener of the general callback type.
struct DeclaredType {
    const std::type_info& declared;
    ErasedPointer (*rawPointer)(const void* value) = nullptr;
    ErasedPointer (*sharedPointer)(const void* value) = nullptr;
    std::shared_ptr<const void> (*owner)(const void* value) = nullptr;
    AnyDelegate (*general)(const void* value) = nullptr;
};

// A shared pointer made for one send by converting its argument to a base type, kept for the rest
// of the send so that every listener of that base type is handed the same one (a conversion shares
// ownership, which costs two atomic operations; once per send, not once per listener).
class ConvertedShared {
public:
    ConvertedShared() = default;
    ConvertedShared(const ConvertedShared&) = delete;
    ConvertedShared& operator=(const ConvertedShared&) = delete;
    ~ConvertedShared() {
        if (m_Destroy != nullptr) {
            m_Destroy(m_Storage);
        }
    }

    bool Empty() const noexcept { return m_Type == nullptr; }

    // The kept pointer when it is a shared_ptr<X>; null otherwise.
    template <class X>
    const std::shared_ptr<X>* Find() const {
        return m_Type != nullptr && *m_Type == typeid(X) ? Held<X>() : nullptr;
    }

    // Keeps the pointer (only while empty) and answers it.
    template <class X>
    const std::shared_ptr<X>& Keep(std::shared_ptr<X> converted) {
        static_assert(sizeof(std::shared_ptr<X>) <= sizeof(m_Storage) &&
                      alignof(std::shared_ptr<X>) <= alignof(std::shared_ptr<void>));
        new (m_Storage) std::shared_ptr<X>(std::move(converted));
        m_Type = &typeid(X);
        m_Destroy = [](unsigned char* storage) {
            std::launder(reinterpret_cast<std::shared_ptr<X>*>(storage))->~shared_ptr();
        };
        return *Held<X>();
    }

private:
    template <class X>
    const std::shared_ptr<X>* Held() const {
        return std::launder(reinterpret_cast<const std::shared_ptr<X>*>(m_Storage));
    }

    alignas(std::shared_ptr<void>) unsigned char m_Storage[sizeof(std::shared_ptr<void>)];
    const std::type_info* m_Type = nullptr;
    void (*m_Destroy)(unsigned char* storage) = nullptr;
};

// One argument of a send: the value, seen as its declared type, and where the send keeps a
// conversion of it (none for an argument made outside a send).
struct EventArgument {
    const void* value;
    const DeclaredType* type;
    ConvertedShared* converted = nullptr;

    template <class T>
    static EventArgument Of(const T& value, ConvertedShared* converted = nullptr);
};

namespace EventDetail {

template <class T>
struct DeclaredTypeOf {
    static constexpr DeclaredType value{typeid(T)};
};

template <class Y>
requires std::is_class_v<Y>
struct DeclaredTypeOf<Y*> {
    static ErasedPointer Pointer(const void* stored) { return ErasedPointer(*static_cast<Y* const*>(stored)); }
    static constexpr DeclaredType value{typeid(Y*), &Pointer};
};

template <class Y>
requires std::is_class_v<Y>
struct DeclaredTypeOf<std::shared_ptr<Y>> {
    static const std::shared_ptr<Y>& Get(const void* stored) { return *static_cast<const std::shared_ptr<Y>*>(stored); }
    static ErasedPointer Pointer(const void* stored) { return ErasedPointer(Get(stored).get()); }
    static std::shared_ptr<const void> Owner(const void* stored) { return Get(stored); }
    static constexpr DeclaredType value{typeid(std::shared_ptr<Y>), nullptr, &Pointer, &Owner};
};

template <class... Args>
struct DeclaredTypeOf<Engine::Delegate<void(Args...)>> {
    static AnyDelegate General(const void* stored);
    static constexpr DeclaredType value{typeid(Engine::Delegate<void(Args...)>), nullptr, nullptr, nullptr, &General};
};

// Binds one listener parameter of type T to one argument of a send, or answers that it does not
// fit. The default is an exact match of the declared type.
template <class T>
class Parameter {
public:
    bool Bind(const EventArgument& argument) {
        if (argument.type->declared != typeid(T)) {
            return false;
        }
        m_Value = static_cast<const T*>(argument.value);
        return true;
    }
    const T& Get() const { return *m_Value; }

private:
    const T* m_Value = nullptr;
};

template <class X>
requires std::is_class_v<X>
class Parameter<X*> {
public:
    bool Bind(const EventArgument& argument) {
        if (argument.type->declared == typeid(X*)) {
            m_Value = *static_cast<X* const*>(argument.value);
            return true;
        }
        if (argument.type->rawPointer == nullptr) {
            return false;
        }
        const std::optional<X*> converted = argument.type->rawPointer(argument.value).template As<X>();
        m_Value = converted.value_or(nullptr);
        return converted.has_value();
    }
    X* Get() const { return m_Value; }

private:
    X* m_Value = nullptr;
};

template <class X>
requires std::is_class_v<X>
class Parameter<std::shared_ptr<X>> {
public:
    bool Bind(const EventArgument& argument) {
        if (argument.type->declared == typeid(std::shared_ptr<X>)) {
            m_Value = static_cast<const std::shared_ptr<X>*>(argument.value);
            return true;
        }
        if (argument.type->sharedPointer == nullptr) {
            return false;
        }
        if (argument.converted != nullptr) {
            if (const std::shared_ptr<X>* kept = argument.converted->template Find<X>()) {
                m_Value = kept;
                return true;
            }
        }
        const std::optional<X*> converted = argument.type->sharedPointer(argument.value).template As<X>();
        if (!converted) {
            return false;
        }
        std::shared_ptr<X> shared(argument.type->owner(argument.value), *converted);
        if (argument.converted != nullptr && argument.converted->Empty()) {
            m_Value = &argument.converted->Keep(std::move(shared));
        } else {
            m_Converted = std::move(shared);
            m_Value = &m_Converted;
        }
        return true;
    }
    const std::shared_ptr<X>& Get() const { return *m_Value; }

private:
    const std::shared_ptr<X>* m_Value = nullptr;
    std::shared_ptr<X> m_Converted;
};

template <class T>
inline constexpr bool kIsListenerParameter =
    (!std::is_reference_v<T> || (std::is_lvalue_reference_v<T> && std::is_const_v<std::remove_reference_t<T>>)) &&
    !std::is_same_v<std::decay_t<T>, const char*> && !std::is_same_v<std::decay_t<T>, char*>;

} // namespace EventDetail

// Names one list of declared types: one address per list (within one library), so that a listener
// can remember which sends it fits exactly.
template <class... T>
inline constexpr char kEventSignature = 0;

template <class T>
EventArgument EventArgument::Of(const T& value, ConvertedShared* converted) {
    static_assert(std::is_same_v<T, EventValue<T>>, "an event argument is passed as its EventValue");
    return EventArgument{&value, &EventDetail::DeclaredTypeOf<T>::value, converted};
}

// The general callback type: a listener of any parameter list, equal to another when both call the
// same function bound to the same object (the key of the Engine::Delegate it was made from).
//
// A send reaches a listener through one indirect call: the listener keeps, beside its shared
// record, the delegate's own erased thunk and the delegate's address, and remembers the last list
// of declared types it fitted exactly, so that the common case costs one comparison and that call.
class AnyDelegate {
public:
    // The most parameters a listener takes, and so the most arguments that can reach one.
    static constexpr std::size_t kMaxArguments = 6;

    AnyDelegate() = default;
    AnyDelegate(std::nullptr_t) {}

    template <class... Args>
    AnyDelegate(Engine::Action<Args...> handler) {
        static_assert((EventDetail::kIsListenerParameter<Args> && ...),
                      "listener parameters are taken by value or by const reference, text as std::string");
        static_assert(sizeof...(Args) <= kMaxArguments, "a listener takes at most six parameters");
        if (!handler) {
            return;
        }
        auto typed = std::make_shared<const Typed<Args...>>(std::move(handler));
        // A parameter whose EventValue is not its own decayed type (a std::string_view, read from a
        // std::string) needs the listener's own conversion first.
        if constexpr ((std::is_same_v<EventValue<Args>, std::decay_t<Args>> && ...)) {
            m_Exact = typed->handler.ErasedThunk();
            m_Self = &typed->handler;
        }
        if (m_Exact == nullptr) {
            m_Exact = &Typed<Args...>::CallErased;
            m_Self = typed.get();
        }
        m_Callable = std::move(typed);
    }

    explicit operator bool() const noexcept { return m_Callable != nullptr; }

    // True once the listener's object is gone (see Engine::Delegate::Expired).
    bool Expired() const { return m_Callable && m_Callable->Expired(); }

    // Calls the listener when its parameters fit the arguments, position by position; answers
    // whether it was called. A null delegate fits nothing. Arguments of exactly the parameters'
    // types, the common case, are handed on as they are; only the others go through the
    // conversions. A send that names its list of types (kEventSignature) is told apart by one
    // comparison once the listener has fitted that list before.
    bool TryInvoke(std::span<const EventArgument> arguments, const void* signature = nullptr) const {
        if (arguments.size() > kMaxArguments) {
            return false;
        }
        return TryInvoke(arguments, ValuesOf(arguments).data(), signature);
    }

    // The address of each argument's value, for the form below (at most kMaxArguments arguments).
    using ArgumentValues = std::array<const void*, kMaxArguments>;
    static ArgumentValues ValuesOf(std::span<const EventArgument> arguments) {
        ArgumentValues values{};
        for (std::size_t i = 0; i < arguments.size() && i < kMaxArguments; ++i) {
            values[i] = arguments[i].value;
        }
        return values;
    }

    // The same, with the address of each argument's value given beside the arguments (a send
    // gathers them once for all of its listeners).
    bool TryInvoke(std::span<const EventArgument> arguments, const void* const* values, const void* signature) const {
        if (signature != nullptr && m_Fitted == signature) {
            m_Exact(m_Self, values);
            return true;
        }
        return TryFit(arguments, values, signature);
    }

    friend bool operator==(const AnyDelegate& a, const AnyDelegate& b) noexcept {
        if (!a.m_Callable || !b.m_Callable) {
            return a.m_Callable == b.m_Callable;
        }
        return a.m_Callable->key == b.m_Callable->key;
    }

private:
    using ErasedCall = Engine::Action<>::ErasedCall;

    struct Callable {
        Callable(Engine::DelegateKey k, std::size_t count, const std::type_info* const* types)
            : key(k), parameterCount(count), signature(types) {}
        virtual ~Callable() = default;
        virtual bool TryConvert(std::span<const EventArgument> arguments) const = 0;
        virtual bool Expired() const = 0;

        const Engine::DelegateKey key;
        const std::size_t parameterCount;
        // The declared type of each parameter's EventValue.
        const std::type_info* const* const signature;
    };

    // Every send but a repeat of the last exactly fitted list of types.
    bool TryFit(std::span<const EventArgument> arguments, const void* const* values, const void* signature) const {
        if (!m_Callable) {
            return false;
        }
        if (signature != nullptr && m_Converted == signature) {
            return m_Callable->TryConvert(arguments);
        }
        if (m_Callable->parameterCount != arguments.size()) {
            return false;
        }
        if (!FitsExactly(arguments)) {
            const bool called = m_Callable->TryConvert(arguments);
            if (called) {
                m_Converted = signature;
            }
            return called;
        }
        m_Fitted = signature;
        m_Exact(m_Self, values);
        return true;
    }

    bool FitsExactly(std::span<const EventArgument> arguments) const {
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            if (arguments[i].type->declared != *m_Callable->signature[i]) {
                return false;
            }
        }
        return true;
    }

    template <class... Args>
    struct Typed final : Callable {
        static constexpr std::array<const std::type_info*, sizeof...(Args) + 1> kSignature{&typeid(EventValue<Args>)...,
                                                                                           nullptr};

        explicit Typed(Engine::Action<Args...> h)
            : Callable(h.Key(), sizeof...(Args), kSignature.data()), handler(std::move(h)) {}

        bool TryConvert(std::span<const EventArgument> arguments) const override {
            return Bind(arguments, std::index_sequence_for<Args...>{});
        }
        bool Expired() const override { return handler.Expired(); }

        static void CallErased(const void* self, const void* const* values) {
            static_cast<const Typed*>(self)->CallExact(values, std::index_sequence_for<Args...>{});
        }

        template <std::size_t... I>
        void CallExact([[maybe_unused]] const void* const* values, std::index_sequence<I...>) const {
            handler(*static_cast<const EventValue<Args>*>(values[I])...);
        }

        template <std::size_t... I>
        bool Bind([[maybe_unused]] std::span<const EventArgument> arguments, std::index_sequence<I...>) const {
            std::tuple<EventDetail::Parameter<EventValue<Args>>...> parameters;
            if (!(std::get<I>(parameters).Bind(arguments[I]) && ...)) {
                return false;
            }
            handler(std::get<I>(parameters).Get()...);
            return true;
        }

        const Engine::Action<Args...> handler;
    };

    std::shared_ptr<const Callable> m_Callable;
    // How an exact fit is called: the delegate's erased thunk on the delegate, or the listener's
    // own when its parameters need converting first.
    ErasedCall m_Exact = nullptr;
    const void* m_Self = nullptr;
    // The last lists of declared types that fitted exactly, and through conversions (the bus is
    // used on the main thread).
    mutable const void* m_Fitted = nullptr;
    mutable const void* m_Converted = nullptr;
};

namespace EventDetail {

template <class... Args>
AnyDelegate DeclaredTypeOf<Engine::Delegate<void(Args...)>>::General(const void* stored) {
    return AnyDelegate(*static_cast<const Engine::Delegate<void(Args...)>*>(stored));
}

// Any delegate also reaches a listener of the general callback type.
template <>
class Parameter<AnyDelegate> {
public:
    bool Bind(const EventArgument& argument) {
        if (argument.type->declared == typeid(AnyDelegate)) {
            m_Value = static_cast<const AnyDelegate*>(argument.value);
            return true;
        }
        if (argument.type->general == nullptr) {
            return false;
        }
        m_Converted = argument.type->general(argument.value);
        m_Value = &m_Converted;
        return true;
    }
    const AnyDelegate& Get() const { return *m_Value; }

private:
    const AnyDelegate* m_Value = nullptr;
    AnyDelegate m_Converted;
};

} // namespace EventDetail

} // namespace Corvane
