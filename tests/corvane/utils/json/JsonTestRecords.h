/*
 * Sample records shared by the JSON converter tests. Each record lists its members as pairs of key
 * and member pointer in a tuple, and the converters use that list to read and write it. The order
 * of the list is the order of the written text, so moving an entry changes the texts the tests
 * expect.
 */
#pragma once

#include "corvane/utils/json/JsonField.h"
#include "engine/base/NullableString.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace Corvane::Utils::JsonTesting {

// The gap in the values lets a test tell the written number 2 from a position in the list, which
// would be 1.
enum class Kind { Plain = 0, Fancy = 2 };

struct Inner {
    int level = 0;
    Engine::NullableString note;

    static constexpr auto JsonFields() {
        return std::tuple{JsonField{"level", &Inner::level}, JsonField{"note", &Inner::note}};
    }
};

// A member of every kind the converters tell apart.
struct Profile {
    int id = 0;
    Engine::NullableString name;
    // A default other than null or empty, so tests can see whether reading null or nothing kept
    // it; retries below serves the same end.
    Engine::NullableString title = "abc";
    std::string nickName;
    bool active = false;
    Kind kind = Kind::Plain;
    float ratio = 0;
    double score = 0;
    int retries = 3;
    std::optional<int> rank;
    std::shared_ptr<Inner> extra;
    Inner inner;
    std::vector<Inner> history;
    std::map<std::string, int> counts;

    static constexpr auto JsonFields() {
        // Keys need not match member names: nickName is stored under "nick_name".
        return std::tuple{JsonField{"id", &Profile::id},           JsonField{"name", &Profile::name},
                          JsonField{"title", &Profile::title},     JsonField{"nick_name", &Profile::nickName},
                          JsonField{"active", &Profile::active},   JsonField{"kind", &Profile::kind},
                          JsonField{"ratio", &Profile::ratio},     JsonField{"score", &Profile::score},
                          JsonField{"retries", &Profile::retries}, JsonField{"rank", &Profile::rank},
                          JsonField{"extra", &Profile::extra},     JsonField{"inner", &Profile::inner},
                          JsonField{"history", &Profile::history}, JsonField{"counts", &Profile::counts}};
    }
};

// Leaves name, rank, extra and the note of inner null, so that written text shows how null members
// are treated.
inline Profile SampleProfile() {
    Profile profile;
    profile.id = 7;
    profile.title = "t";
    profile.nickName = "nick";
    profile.active = true;
    profile.kind = Kind::Fancy;
    // Not exact in binary; widened to double before writing it would show extra digits instead of
    // 0.1.
    profile.ratio = 0.1f;
    profile.score = 2.5;
    profile.inner.level = 3;
    profile.history = {{1, "a"}};
    profile.counts = {{"b", 2}};
    return profile;
}

// A derived record joins its base's members.
struct Badge : Inner {
    std::string label;

    static constexpr auto JsonFields() {
        // The base's list comes first, so "level" and "note" are written before "label". A derived
        // record that left out this join would lose its base members.
        return std::tuple_cat(Inner::JsonFields(), std::tuple{JsonField{"label", &Badge::label}});
    }
};

} // namespace Corvane::Utils::JsonTesting
