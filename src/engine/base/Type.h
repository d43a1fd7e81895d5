#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Engine {

enum class TypeKind { Interface, Class, Enum, Value };

// A reflected type: the dotted names the system prints and looks up, its kind, its bases, and the
// factories that create it as one of those bases (a factory may yield nothing).
class Type {
public:
    template <class T>
    class Builder;

    template <class T>
    static Builder<T> Interface(std::string ns, std::string name) {
        return Builder<T>(TypeKind::Interface, std::move(ns), std::move(name));
    }
    template <class T>
    static Builder<T> Class(std::string ns, std::string name) {
        return Builder<T>(TypeKind::Class, std::move(ns), std::move(name));
    }
    template <class T>
    static Builder<T> Value(std::string ns, std::string name) {
        return Builder<T>(TypeKind::Value, std::move(ns), std::move(name));
    }
    template <class T>
    static Builder<T> Enum(std::string ns, std::string name) {
        return Builder<T>(TypeKind::Enum, std::move(ns), std::move(name));
    }

    const std::string& Namespace() const noexcept { return m_Namespace; }
    const std::string& Name() const noexcept { return m_Name; }
    const std::string& FullName() const noexcept { return m_FullName; }
    TypeKind Kind() const noexcept { return m_Kind; }
    bool IsInterface() const noexcept { return m_Kind == TypeKind::Interface; }
    bool IsClass() const noexcept { return m_Kind == TypeKind::Class; }
    std::type_index Index() const noexcept { return m_Index; }
    const std::vector<const Type*>& Bases() const noexcept { return m_Bases; }

    // True for the type itself and every type it derives from, directly or not.
    bool IsSubclassOf(const Type& other) const;

    // Creates an instance seen as Base; null when no factory for Base was declared or it yielded nothing.
    template <class Base>
    std::shared_ptr<Base> CreateAs() const {
        const auto it = m_Factories.find(std::type_index(typeid(Base)));
        if (it == m_Factories.end()) {
            return nullptr;
        }
        return std::static_pointer_cast<Base>(it->second());
    }
    template <class Base>
    bool CanCreateAs() const {
        return m_Factories.contains(std::type_index(typeid(Base)));
    }

    // Class attributes (a window's layer, say) stored by their C++ type.
    template <class A>
    const A* GetAttribute() const {
        const auto it = m_Attributes.find(std::type_index(typeid(A)));
        return it == m_Attributes.end() ? nullptr : static_cast<const A*>(it->second.get());
    }
    // The type's own attribute, or else the first one found on its bases, searched depth-first in
    // declaration order (with single inheritance: the nearest base that declares one).
    template <class A>
    const A* FindAttribute() const {
        if (const A* own = GetAttribute<A>()) {
            return own;
        }
        for (const Type* base : m_Bases) {
            if (const A* inherited = base->FindAttribute<A>()) {
                return inherited;
            }
        }
        return nullptr;
    }

    friend bool operator==(const Type& a, const Type& b) noexcept { return &a == &b; }

private:
    using Factory = std::function<std::shared_ptr<void>()>;

    Type(TypeKind kind, std::string ns, std::string name, std::type_index index);

    std::string m_Namespace;
    std::string m_Name;
    std::string m_FullName;
    TypeKind m_Kind;
    std::type_index m_Index;
    std::vector<const Type*> m_Bases;
    std::unordered_map<std::type_index, Factory> m_Factories;
    std::unordered_map<std::type_index, std::shared_ptr<const void>> m_Attributes;
};

template <class T>
class Type::Builder {
public:
    Builder(TypeKind kind, std::string ns, std::string name)
        : m_Type(kind, std::move(ns), std::move(name), std::type_index(typeid(T))) {}

    template <class B>
    Builder&& Base() && {
        static_assert(std::is_base_of_v<B, T>);
        m_Type.m_Bases.push_back(&B::StaticType());
        return std::move(*this);
    }

    // Declares that the type can be created, seen as Base, by its parameterless constructor.
    template <class B>
    Builder&& Creates() && {
        return std::move(*this).template CreatesWith<B>([] { return std::make_shared<T>(); });
    }
    template <class B, class F>
    Builder&& CreatesWith(F factory) && {
        m_Type.m_Factories[std::type_index(typeid(B))] = [factory] {
            std::shared_ptr<B> made = factory();
            return std::static_pointer_cast<void>(made);
        };
        return std::move(*this);
    }

    template <class A>
    Builder&& Attribute(A attribute) && {
        m_Type.m_Attributes[std::type_index(typeid(A))] = std::make_shared<const A>(std::move(attribute));
        return std::move(*this);
    }

    operator Type() && { return std::move(m_Type); }

private:
    Type m_Type;
};

// TypeOf<T>() for any type that declares ENGINE_TYPE in its body.
template <class T>
const Type& TypeOf() {
    return T::StaticType();
}

} // namespace Engine

// In a class body: the static type record.
#define ENGINE_TYPE(Class)                                                                                             \
public:                                                                                                                \
    static const ::Engine::Type& StaticType();

// In the body of a class derived from an engine object: the record and the object's own type.
#define ENGINE_OBJECT(Class)                                                                                           \
    ENGINE_TYPE(Class)                                                                                                 \
    const ::Engine::Type& GetType() const override {                                                                   \
        return StaticType();                                                                                           \
    }

// In one source file: the definition of the record, built with Type::Class<T>(...) and friends.
#define ENGINE_DEFINE_TYPE(Class, ...)                                                                                 \
    const ::Engine::Type& Class::StaticType() {                                                                        \
        static const ::Engine::Type type = __VA_ARGS__;                                                                \
        return type;                                                                                                   \
    }
