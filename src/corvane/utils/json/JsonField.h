#pragma once

#include <string_view>
#include <tuple>

#include <nlohmann/json.hpp>

namespace Corvane::Utils {

// Member order matters in the texts we write, so objects keep it.
using Json = nlohmann::ordered_json;

// One member of a record as JSON text names it. A record lists its members, in the order they are
// written, from a static JsonFields():
//   struct SignCallBackMsg {
//       bool state = false;
//       Engine::NullableString token;
//       static constexpr auto JsonFields() {
//           return std::tuple{JsonField{"state", &SignCallBackMsg::state}, JsonField{"token",
//           &SignCallBackMsg::token}};
//       }
//   };
// The name is the record's own mark for the member, usually its declared name. A derived record may
// join its base's list with std::tuple_cat.
template <class Record, class Member>
struct JsonField {
    std::string_view name;
    Member Record::*member;
};

template <class Record, class Member>
JsonField(const char*, Member Record::*) -> JsonField<Record, Member>;

template <class T>
concept JsonRecord = requires {
    std::tuple_size<decltype(T::JsonFields())>::value;
};

} // namespace Corvane::Utils
