#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Corvane {

// A pointer whose static type is known only at run time, that can still be had as a pointer to any
// public, unambiguous base of that type: the conversion C# makes when it hands a reference to a
// parameter of a base type. C++ has no run-time test for "is a base of" given two type_infos, but
// the matching of a thrown pointer against a handler is exactly that test, so the conversion throws
// the pointer as its own type and lets a handler of the wanted type catch it. That throw is paid
// once per layout: where the base lies within an object is fixed by the pointer's static type, the
// object's dynamic type and where the pointed-to part lies in the whole object, so the answer is
// kept per (that layout, wanted type) and later conversions only add an offset. Pointers to
// classes without virtual functions do not tell their dynamic type; for those only "does not
// convert" and null pointers are kept, the rest throws each time.
class ErasedPointer {
public:
    ErasedPointer() = default;

    template <class Y>
    requires std::is_class_v<Y>
    explicit ErasedPointer(Y* pointer)
        : m_Pointer(const_cast<std::remove_cv_t<Y>*>(pointer)), m_Type(&typeid(Y*)), m_Offer(&Offer<Y>) {
        if constexpr (std::is_polymorphic_v<Y>) {
            if (pointer != nullptr) {
                m_Layout.dynamicType = &typeid(*pointer);
                m_Layout.offsetInObject = static_cast<const char*>(static_cast<const void*>(pointer)) -
                                          static_cast<const char*>(dynamic_cast<const void*>(pointer));
            }
        }
        m_Layout.isNull = pointer == nullptr;
        m_Layout.staticType = m_Type;
    }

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
        Conversions& known = KnownConversions<X>();
        if (const Conversion* found = known.Find(m_Layout)) {
            if (!found->converts) {
                return std::nullopt;
            }
            return m_Pointer == nullptr ? nullptr : static_cast<X*>(static_cast<void*>(Bytes() + found->offset));
        }
        X* converted = nullptr;
        const bool converts = m_Offer(m_Pointer, &Receive<X>, &converted);
        if (!converts || m_Layout.isNull || m_Layout.dynamicType != nullptr) {
            known.Add(m_Layout, converts, converts ? AsBytes(converted) - Bytes() : 0);
        }
        if (!converts) {
            return std::nullopt;
        }
        return converted;
    }

private:
    // What fixes where a base lies relative to the pointer.
    struct Layout {
        const std::type_info* staticType = nullptr;
        const std::type_info* dynamicType = nullptr;
        std::ptrdiff_t offsetInObject = 0;
        bool isNull = true;

        // "Does not convert" depends on the static type alone.
        bool Fixes(const Layout& other, bool converts) const noexcept {
            if (staticType != other.staticType) {
                return false;
            }
            return !converts || (isNull && other.isNull) ||
                   (!isNull && !other.isNull && dynamicType == other.dynamicType &&
                    offsetInObject == other.offsetInObject);
        }
    };
    struct Conversion {
        Layout layout;
        bool converts;
        std::ptrdiff_t offset;
    };
    // Per thread, so that conversions need no lock; a handful of entries per wanted type.
    struct Conversions {
        const Conversion* Find(const Layout& layout) const noexcept {
            for (const Conversion& entry : entries) {
                if (entry.layout.Fixes(layout, entry.converts)) {
                    return &entry;
                }
            }
            return nullptr;
        }
        void Add(const Layout& layout, bool converts, std::ptrdiff_t offset) {
            entries.push_back(Conversion{layout, converts, offset});
        }
        std::vector<Conversion> entries;
    };
    template <class X>
    static Conversions& KnownConversions() {
        thread_local Conversions known;
        return known;
    }

    template <class X>
    static char* AsBytes(X* pointer) noexcept {
        return static_cast<char*>(static_cast<void*>(const_cast<std::remove_cv_t<X>*>(pointer)));
    }
    char* Bytes() const noexcept { return static_cast<char*>(m_Pointer); }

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
    Layout m_Layout;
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
