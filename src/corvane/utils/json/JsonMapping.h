#pragma once

#include "corvane/utils/json/JsonField.h"
#include "engine/base/NullableString.h"

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Corvane::Utils {
namespace Detail {

template <class T, template <class...> class Of>
inline constexpr bool kIsSpecialisation = false;
template <template <class...> class Of, class... Args>
inline constexpr bool kIsSpecialisation<Of<Args...>, Of> = true;

template <class T>
inline constexpr bool kIsCText = std::is_same_v<T, const char*> || std::is_same_v<T, char*>;

template <class T>
constexpr bool IsTextMap() {
    if constexpr (kIsSpecialisation<T, std::map> || kIsSpecialisation<T, std::unordered_map>) {
        return std::is_same_v<typename T::key_type, std::string>;
    } else {
        return false;
    }
}

template <class T>
inline constexpr bool kIsWholeNumber = (std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>;

// The number type a whole-number member holds: an enumeration's underlying type.
template <class T, bool = std::is_enum_v<T>>
struct WholeNumberOf {
    using type = T;
};
template <class T>
struct WholeNumberOf<T, true> {
    using type = std::underlying_type_t<T>;
};

} // namespace Detail

// Values to JSON trees and back. Records (JsonRecord) are objects of their listed members; optional
// values, NullableString, shared_ptr and pointers are null when empty; vectors are arrays and maps
// with text keys objects; everything else is converted by the JSON library itself (numbers, texts,
// booleans, enumerations as numbers, Json, and types with their own to_json and from_json).
class JsonMapping {
public:
    enum class NullMembers { Skip, Write };

    // Whether the value stands for null: an empty optional, pointer or NullableString, or nullptr.
    template <class T>
    static bool IsNull(const T& value) {
        if constexpr (std::is_same_v<T, std::nullptr_t>) {
            return true;
        } else if constexpr (std::is_same_v<T, Engine::NullableString>) {
            return value.IsNull();
        } else if constexpr (Detail::kIsSpecialisation<T, std::optional>) {
            return !value.has_value();
        } else if constexpr (Detail::kIsSpecialisation<T, std::shared_ptr> || std::is_pointer_v<T>) {
            return value == nullptr;
        } else {
            return false;
        }
    }

    // With NullMembers::Skip a record member that writes as null is left out of its object.
    template <class T>
    static Json Write(const T& value, NullMembers nullMembers) {
        if constexpr (JsonRecord<T>) {
            return WriteRecord(value, nullMembers);
        } else if constexpr (std::is_same_v<T, Engine::NullableString>) {
            return value.IsNull() ? Json() : Json(value.Value());
        } else if constexpr (Detail::kIsSpecialisation<T, std::optional> ||
                             Detail::kIsSpecialisation<T, std::shared_ptr> ||
                             (std::is_pointer_v<T> && !Detail::kIsCText<T>)) {
            return IsNull(value) ? Json() : Write(*value, nullMembers);
        } else if constexpr (Detail::kIsCText<T>) {
            return value == nullptr ? Json() : Json(value);
        } else if constexpr (std::is_same_v<T, float>) {
            return Json(ShortestAsDouble(value));
        } else if constexpr (Detail::kIsSpecialisation<T, std::vector>) {
            Json array = Json::array();
            for (const auto& element : value) {
                array.push_back(Write(element, nullMembers));
            }
            return array;
        } else if constexpr (Detail::IsTextMap<T>()) {
            Json object = Json::object();
            for (const auto& [key, element] : value) {
                object[key] = Write(element, nullMembers);
            }
            return object;
        } else {
            return Json(value);
        }
    }

    // Compact text. Text that is not valid UTF-8 is written with replacement characters rather than refused.
    static std::string Dump(const Json& json);

    // A record keeps its defaults for members the text leaves out, for members given as null and for
    // members it does not know; a record read from null stays as it was. Anything of the wrong kind
    // raises the library's type error.
    template <class T>
    static void Read(const Json& json, T& value) {
        if constexpr (JsonRecord<T>) {
            ReadRecord(json, value);
        } else if constexpr (std::is_same_v<T, Engine::NullableString>) {
            value = json.is_null() ? Engine::NullableString() : Engine::NullableString(json.get<std::string>());
        } else if constexpr (Detail::kIsSpecialisation<T, std::optional>) {
            ReadNullable(json, value, [] { return T(std::in_place); });
        } else if constexpr (Detail::kIsSpecialisation<T, std::shared_ptr>) {
            ReadNullable(json, value, [] { return std::make_shared<typename T::element_type>(); });
        } else if constexpr (Detail::kIsSpecialisation<T, std::vector>) {
            RequireKind(json, json.is_array(), "array");
            T elements;
            for (const Json& element : json) {
                Read(element, elements.emplace_back());
            }
            value = std::move(elements);
        } else if constexpr (Detail::IsTextMap<T>()) {
            RequireKind(json, json.is_object(), "object");
            T elements;
            for (const auto& [key, element] : json.items()) {
                Read(element, elements[key]);
            }
            value = std::move(elements);
        } else if constexpr (Detail::kIsWholeNumber<T>) {
            RequireWholeNumberFits<T>(json);
            json.get_to(value);
        } else {
            json.get_to(value);
        }
    }

private:
    template <class Record>
    static Json WriteRecord(const Record& record, NullMembers nullMembers) {
        Json object = Json::object();
        std::apply(
            [&](const auto&... field) {
                (WriteMember(object, field.name, Write(record.*field.member, nullMembers), nullMembers), ...);
            },
            Record::JsonFields());
        return object;
    }

    template <class Record>
    static void ReadRecord(const Json& json, Record& record) {
        if (json.is_null()) {
            return;
        }
        RequireKind(json, json.is_object(), "object");
        std::apply([&](const auto&... field) { (ReadMember(json, field.name, record.*field.member), ...); },
                   Record::JsonFields());
    }

    template <class Member>
    static void ReadMember(const Json& object, std::string_view name, Member& member) {
        const auto it = object.find(name);
        if (it != object.end() && !it->is_null()) {
            Read(*it, member);
        }
    }

    template <class T, class Make>
    static void ReadNullable(const Json& json, T& value, Make make) {
        if (json.is_null()) {
            value = T();
            return;
        }
        auto made = make();
        Read(json, *made);
        value = std::move(made);
    }

    static void WriteMember(Json& object, std::string_view name, Json member, NullMembers nullMembers);
    static void RequireKind(const Json& json, bool isKind, std::string_view kind);
    // A fraction-carrying number read into a whole-number member must lie in its range: converting one
    // that does not is undefined behaviour, and outside text may hold any number.
    template <class T>
    static void RequireWholeNumberFits(const Json& json) {
        if (!json.is_number_float()) {
            return;
        }
        using Number = typename Detail::WholeNumberOf<T>::type;
        const double number = json.get<double>();
        const double lowest = static_cast<double>(std::numeric_limits<Number>::lowest());
        // max() as a double rounds up to the next power of two for 64-bit types, which is already out of range.
        const double pastHighest = static_cast<double>(std::numeric_limits<Number>::max()) + 1.0;
        if (!(number >= lowest && number < pastHighest)) {
            RequireRange(json);
        }
    }
    [[noreturn]] static void RequireRange(const Json& json);
    // The float's own shortest text read back as a double, so 0.1f is written 0.1, not 0.10000000149011612.
    static double ShortestAsDouble(float value);
};

} // namespace Corvane::Utils
