#pragma once

#include "engine/base/ToText.h"
#include "engine/io/JsonReader.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjRef.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

// Originals to their copies, objects and components alike (Instantiate).
using ObjectRemap = std::unordered_map<const Object*, Object*>;

// What a field needs while it reads its value: the objects and assets the file names, and a way
// to fail with the place of the problem.
class FieldReader {
public:
    explicit FieldReader(std::string where) : m_Where(std::move(where)) {}
    virtual ~FieldReader() = default;

    // The object at "Root/Child" among the file's objects, or null.
    virtual GameObject* FindObject(std::string_view path) const = 0;
    // The asset at that path under the content folder, or null.
    virtual Object* FindAsset(std::string_view path) const = 0;

    const std::string& Where() const noexcept { return m_Where; }
    // A reader for a part of this one ("field 'x'", "[2]").
    class Nested;
    Nested At(std::string_view part) const;
    [[noreturn]] void Fail(const std::string& problem) const;

private:
    std::string m_Where;
};

class FieldReader::Nested final : public FieldReader {
public:
    Nested(const FieldReader& outer, std::string where) : FieldReader(std::move(where)), m_Outer(outer) {}
    GameObject* FindObject(std::string_view path) const override { return m_Outer.FindObject(path); }
    Object* FindAsset(std::string_view path) const override { return m_Outer.FindAsset(path); }

private:
    const FieldReader& m_Outer;
};

// The editor-set fields of a class, declared once next to its type record:
//   Type::Class<RootModule>(...).Attribute(FieldTable::For<RootModule>()
//       .Add("m_FrameRate", &RootModule::m_FrameRate)
//       .Add("m_Target", &RootModule::m_Target)          // ObjRef<T>: an object of the same file by path
//       .AddAsset("m_Setting", &RootModule::m_Setting)   // ObjRef<T>: an asset by content path (or a vector of them)
//       .Add("m_Mode", &RootModule::m_Mode, {{"Fast", Mode::Fast}, {"Slow", Mode::Slow}})
//       .Add("m_Groups", &RootModule::m_Groups, GroupFields()))   // a record, or a vector of records
// Supported: bool, int, float, double, std::string, std::vector<std::string>, Vector2, Vector3, Vector4,
// Quaternion and Color (arrays of 2, 3, 4, 4 and 4 numbers; a colour may leave out its alpha), enums (number or
// member name), ObjRef<T> and std::vector<ObjRef<T>>, records and vectors of records. A table
// covers its own class only; the fields of a base class belong to the base's table.
class FieldTable {
public:
    template <class C>
    static FieldTable For() {
        FieldTable table(typeid(C));
        if constexpr (std::is_base_of_v<Object, C>) {
            table.m_Cast = [](Object& object) -> void* {
                return dynamic_cast<C*>(&object);
            };
        }
        return table;
    }

    template <class C, class M>
    FieldTable&& Add(std::string name, M C::*member) && {
        AddField<C>(std::move(name), member, &Codec<M>::Read, Codec<M>::Remap);
        return std::move(*this);
    }

    template <class C, class E>
    requires std::is_enum_v<E> FieldTable &&
        Add(std::string name, E C::*member, std::initializer_list<std::pair<std::string_view, E>> members) && {
        std::vector<std::pair<std::string, E>> names;
        for (const auto& [text, value] : members) {
            names.emplace_back(std::string(text), value);
        }
        auto read = [names](E& value, const Json& json, const FieldReader& reader) {
            value = ReadEnum(json, names, reader);
        };
        AddField<C>(std::move(name), member, read, nullptr);
        return std::move(*this);
    }

    // A record, or a vector of records, with its own table.
    template <class C, class R>
    requires(!std::is_enum_v<R>) FieldTable && Add(std::string name, R C::*member, const FieldTable& recordTable) && {
        recordTable.RequireClass(typeid(typename Records<R>::Element), name);
        auto read = [table = recordTable](R& value, const Json& json, const FieldReader& reader) {
            Records<R>::Read(value, json, table, reader);
        };
        auto remap = [table = recordTable](R& value, const ObjectRemap& map) {
            Records<R>::Remap(value, table, map);
        };
        AddField<C>(std::move(name), member, read, remap);
        return std::move(*this);
    }

    template <class C, class T>
    FieldTable&& AddAsset(std::string name, ObjRef<T> C::*member) && {
        auto read = [](ObjRef<T>& value, const Json& json, const FieldReader& reader) {
            value = ReadAsset<T>(json, reader);
        };
        AddField<C>(std::move(name), member, read, nullptr);
        return std::move(*this);
    }

    template <class C, class T>
    FieldTable&& AddAsset(std::string name, std::vector<ObjRef<T>> C::*member) && {
        auto read = [](std::vector<ObjRef<T>>& value, const Json& json, const FieldReader& reader) {
            ReadRefs(value, json, reader, "asset paths", &ReadAsset<T>);
        };
        AddField<C>(std::move(name), member, read, nullptr);
        return std::move(*this);
    }

    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // This table's view of the object; null when the object is not of its class.
    void* Cast(Object& object) const { return m_Cast ? m_Cast(object) : nullptr; }

    // Sets one field of target (a pointer to this table's class); false when the table has no field
    // of that name. A value of the wrong kind fails through the reader.
    bool ReadField(void* target, std::string_view name, const Json& value, const FieldReader& reader) const;
    // Sets the fields named by a JSON object; a name the table does not know fails.
    void Read(void* target, const Json& json, const FieldReader& reader) const;
    void Copy(const void* from, void* to) const;
    // Points the object references at the copies of the objects they named.
    void Remap(void* target, const ObjectRemap& remap) const;

    // The tables of a type and of its bases, the type's own first.
    static std::vector<const FieldTable*> Of(const Type& type);

    static int ReadInt(const Json& json, const FieldReader& reader);
    static double ReadNumber(const Json& json, const FieldReader& reader);
    // A number a float can hold; larger ones fail rather than overflow.
    static float ReadFloat(const Json& json, const FieldReader& reader);
    static const std::string& ReadText(const Json& json, const FieldReader& reader);
    // Null for JSON null.
    static const std::string* ReadPath(const Json& json, const FieldReader& reader);
    // An array of minCount to maxCount floats into values.
    static void ReadFloats(float* values, std::size_t minCount, std::size_t maxCount, const Json& json,
                           const FieldReader& reader);

private:
    struct Field {
        std::string name;
        std::function<void(void*, const Json&, const FieldReader&)> read;
        std::function<void(const void*, void*)> copy;
        std::function<void(void*, const ObjectRemap&)> remap;
    };

    template <class M>
    struct Codec {
        static_assert(sizeof(M) == 0, "this member type cannot be an editor-set field");
    };
    template <class R>
    struct Records;

    explicit FieldTable(std::type_index type) : m_Class(type) {}
    // Throws when a member of another class is declared (or a record's table does not fit).
    void RequireClass(std::type_index type, const std::string& name) const;
    const Field* Find(std::string_view name) const;

    template <class C, class M, class ReadF, class RemapF>
    void AddField(std::string name, M C::*member, ReadF read, RemapF remap) {
        RequireClass(typeid(C), name);
        Field field;
        field.name = std::move(name);
        field.read = [member, read](void* target, const Json& json, const FieldReader& reader) {
            read(static_cast<C*>(target)->*member, json, reader);
        };
        field.copy = [member](const void* from, void* to) {
            static_cast<C*>(to)->*member = static_cast<const C*>(from)->*member;
        };
        if constexpr (!std::is_null_pointer_v<RemapF>) {
            field.remap = [member, remap](void* target, const ObjectRemap& map) {
                remap(static_cast<C*>(target)->*member, map);
            };
        }
        m_Fields.push_back(std::move(field));
    }

    template <class E>
    static E ReadEnum(const Json& json, const std::vector<std::pair<std::string, E>>& names,
                      const FieldReader& reader) {
        if (json.is_string()) {
            for (const auto& [text, value] : names) {
                if (text == json.get_ref<const std::string&>()) {
                    return value;
                }
            }
            reader.Fail("'" + json.get<std::string>() + "' is no member of the enumeration");
        }
        return static_cast<E>(ReadInt(json, reader));
    }

    template <class T>
    static std::string TypeNameOf() {
        if constexpr (HasStaticType<T>) {
            return T::StaticType().FullName();
        } else {
            return typeid(T).name();
        }
    }

    // The object or component of type T at the path the JSON names; null for JSON null.
    template <class T>
    static T* ResolveObject(const Json& json, const FieldReader& reader) {
        const std::string* path = ReadPath(json, reader);
        if (path == nullptr) {
            return nullptr;
        }
        GameObject* object = reader.FindObject(*path);
        if (object == nullptr) {
            reader.Fail("no object at '" + *path + "'");
        }
        T* found = nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            found = object;
        } else {
            found = object->GetComponent<T>();
        }
        if (found == nullptr) {
            reader.Fail("'" + *path + "' has no " + TypeNameOf<T>());
        }
        return found;
    }

    template <class T>
    static ObjRef<T> ReadAsset(const Json& json, const FieldReader& reader) {
        const std::string* path = ReadPath(json, reader);
        if (path == nullptr) {
            return nullptr;
        }
        Object* asset = reader.FindAsset(*path);
        if (asset == nullptr) {
            reader.Fail("no asset at '" + *path + "'");
        }
        T* typed = dynamic_cast<T*>(asset);
        if (typed == nullptr) {
            reader.Fail("the asset at '" + *path + "' is not a " + TypeNameOf<T>());
        }
        return typed;
    }

    // An array of references, each read by readOne; `what` names the elements in the error.
    template <class T, class ReadOne>
    static void ReadRefs(std::vector<ObjRef<T>>& value, const Json& json, const FieldReader& reader,
                         std::string_view what, ReadOne readOne) {
        if (!json.is_array()) {
            reader.Fail("expected an array of " + std::string(what));
        }
        value.clear();
        for (std::size_t i = 0; i < json.size(); ++i) {
            value.emplace_back(readOne(json[i], reader.At("[" + std::to_string(i) + "]")));
        }
    }

    template <class T>
    static void RemapRef(ObjRef<T>& value, const ObjectRemap& remap) {
        T* target = value.Get();
        if (target == nullptr) {
            return;
        }
        const auto it = remap.find(dynamic_cast<const Object*>(target));
        if (it != remap.end()) {
            value = dynamic_cast<T*>(it->second);
        }
    }

    std::type_index m_Class;
    void* (*m_Cast)(Object&) = nullptr;
    std::vector<Field> m_Fields;
};

template <>
struct FieldTable::Codec<bool> {
    static void Read(bool& value, const Json& json, const FieldReader& reader);
    static constexpr std::nullptr_t Remap = nullptr;
};
template <>
struct FieldTable::Codec<int> {
    static void Read(int& value, const Json& json, const FieldReader& reader) { value = ReadInt(json, reader); }
    static constexpr std::nullptr_t Remap = nullptr;
};
template <>
struct FieldTable::Codec<float> {
    static void Read(float& value, const Json& json, const FieldReader& reader) { value = ReadFloat(json, reader); }
    static constexpr std::nullptr_t Remap = nullptr;
};
template <>
struct FieldTable::Codec<double> {
    static void Read(double& value, const Json& json, const FieldReader& reader) { value = ReadNumber(json, reader); }
    static constexpr std::nullptr_t Remap = nullptr;
};
template <>
struct FieldTable::Codec<std::string> {
    static void Read(std::string& value, const Json& json, const FieldReader& reader) {
        value = ReadText(json, reader);
    }
    static constexpr std::nullptr_t Remap = nullptr;
};
template <>
struct FieldTable::Codec<std::vector<std::string>> {
    static void Read(std::vector<std::string>& value, const Json& json, const FieldReader& reader);
    static constexpr std::nullptr_t Remap = nullptr;
};
// A vector type read from an array of exactly N numbers.
template <class V, std::size_t N>
struct FixedFloatsCodec {
    static void Read(V& value, const Json& json, const FieldReader& reader) {
        float v[N];
        FieldTable::ReadFloats(v, N, N, json, reader);
        value = FromFloats(v, std::make_index_sequence<N>{});
    }
    static constexpr std::nullptr_t Remap = nullptr;

private:
    template <std::size_t... I>
    static V FromFloats(const float* v, std::index_sequence<I...>) {
        return V{v[I]...};
    }
};
template <>
struct FieldTable::Codec<Vector2> : FixedFloatsCodec<Vector2, 2> {};
template <>
struct FieldTable::Codec<Vector3> : FixedFloatsCodec<Vector3, 3> {};
template <>
struct FieldTable::Codec<Vector4> : FixedFloatsCodec<Vector4, 4> {};
template <>
struct FieldTable::Codec<Quaternion> : FixedFloatsCodec<Quaternion, 4> {};
template <>
struct FieldTable::Codec<Color> {
    static void Read(Color& value, const Json& json, const FieldReader& reader) {
        float v[4] = {1, 1, 1, 1};
        ReadFloats(v, 3, 4, json, reader);
        value = {v[0], v[1], v[2], v[3]};
    }
    static constexpr std::nullptr_t Remap = nullptr;
};
template <class T>
struct FieldTable::Codec<ObjRef<T>> {
    static void Read(ObjRef<T>& value, const Json& json, const FieldReader& reader) {
        value = ResolveObject<T>(json, reader);
    }
    static void Remap(ObjRef<T>& value, const ObjectRemap& remap) { RemapRef(value, remap); }
};
template <class T>
struct FieldTable::Codec<std::vector<ObjRef<T>>> {
    static void Read(std::vector<ObjRef<T>>& value, const Json& json, const FieldReader& reader) {
        ReadRefs(value, json, reader, "object paths", &ResolveObject<T>);
    }
    static void Remap(std::vector<ObjRef<T>>& value, const ObjectRemap& remap) {
        for (auto& element : value) {
            RemapRef(element, remap);
        }
    }
};

template <class R>
struct FieldTable::Records {
    using Element = R;
    static void Read(R& value, const Json& json, const FieldTable& table, const FieldReader& reader) {
        table.Read(&value, json, reader);
    }
    static void Remap(R& value, const FieldTable& table, const ObjectRemap& remap) { table.Remap(&value, remap); }
};
template <class R>
struct FieldTable::Records<std::vector<R>> {
    using Element = R;
    static void Read(std::vector<R>& value, const Json& json, const FieldTable& table, const FieldReader& reader) {
        if (!json.is_array()) {
            reader.Fail("expected an array of records");
        }
        value.assign(json.size(), R{});
        for (std::size_t i = 0; i < json.size(); ++i) {
            table.Read(&value[i], json[i], reader.At("[" + std::to_string(i) + "]"));
        }
    }
    static void Remap(std::vector<R>& value, const FieldTable& table, const ObjectRemap& remap) {
        for (auto& element : value) {
            table.Remap(&element, remap);
        }
    }
};

} // namespace Engine
