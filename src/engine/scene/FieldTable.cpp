/*
 * Sets typed members of C++ objects from JSON through tables of named accessors, and reports the
 * place of the problem when a value does not fit. Read passes each JSON key to ReadField, which
 * finds the field and runs its stored reader with a FieldReader whose location names that field.
 * The static readers further down check the kind of the JSON value before they convert it. Copy
 * and Remap walk the same field list; Remap has to follow Copy, which would otherwise overwrite
 * the redirected references.
 */
#include "engine/scene/FieldTable.h"

#include "engine/base/Exception.h"

#include <cmath>
#include <limits>

namespace Engine {
namespace {

std::string KindOf(const Json& json) {
    switch (json.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return "an integer";
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    default:
        return "an object";
    }
}

// Fail does not return, so value-returning readers such as ReadInt can end in this call without a
// return statement.
[[noreturn]] void Expected(const char* what, const Json& json, const FieldReader& reader) {
    reader.Fail(std::string("expected ") + what + ", got " + KindOf(json));
}

} // namespace

// An index is joined directly, other parts after a colon: "a.json" with the parts "field
// 'm_Groups'" and then "[2]" becomes "a.json: field 'm_Groups'[2]". The result refers back to this
// reader for its lookups, so it must not outlive it.
FieldReader::Nested FieldReader::At(std::string_view part) const {
    if (part.empty()) {
        return Nested(*this, m_Where);
    }
    return Nested(*this, m_Where + (part.starts_with('[') ? "" : ": ") + std::string(part));
}

void FieldReader::Fail(const std::string& problem) const {
    throw Exception(m_Where + ": " + problem);
}

// Catches inherited members too: &Derived::x has the type of a pointer to a Base member when Base
// declares x, so Add deduces Base and the table of Derived refuses the field.
void FieldTable::RequireClass(std::type_index type, const std::string& name) const {
    if (type != m_Class) {
        throw InvalidOperationException("The field '" + name + "' does not belong to the class of its table.");
    }
}

const FieldTable::Field* FieldTable::Find(std::string_view name) const {
    for (const Field& field : m_Fields) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

// The target must point to exactly the table's class, as Cast returns it, because the accessors
// cast the void pointer back without adjusting it. An unknown name leaves the target untouched, so
// a caller can try another table.
bool FieldTable::ReadField(void* target, std::string_view name, const Json& value, const FieldReader& reader) const {
    const Field* field = Find(name);
    if (field == nullptr) {
        return false;
    }
    field->read(target, value, reader.At("field '" + std::string(name) + "'"));
    return true;
}

// Fields that the JSON leaves out keep their present values. Fields read before a failure stay
// set.
void FieldTable::Read(void* target, const Json& json, const FieldReader& reader) const {
    if (!json.is_object()) {
        Expected("an object of fields", json, reader);
    }
    for (const auto& [name, value] : json.items()) {
        if (!ReadField(target, name, value, reader)) {
            reader.Fail("unknown field '" + name + "'");
        }
    }
}

void FieldTable::Copy(const void* from, void* to) const {
    for (const Field& field : m_Fields) {
        field.copy(from, to);
    }
}

void FieldTable::Remap(void* target, const ObjectRemap& remap) const {
    for (const Field& field : m_Fields) {
        // Fields without object references hold an empty function here, and calling that would
        // throw. Asset fields are among them, so a copy goes on naming the same asset as its
        // original.
        if (field.remap) {
            field.remap(target, remap);
        }
    }
}

std::vector<const FieldTable*> FieldTable::Of(const Type& type) {
    std::vector<const FieldTable*> tables;
    std::vector<const Type*> pending{&type};
    while (!pending.empty()) {
        // Taking from the front and adding bases at the back goes level by level: the type, its
        // direct bases, then theirs. A type without a table is skipped, but its bases are still
        // visited.
        const Type* next = pending.front();
        pending.erase(pending.begin());
        if (const FieldTable* table = next->GetAttribute<FieldTable>()) {
            tables.push_back(table);
        }
        pending.insert(pending.end(), next->Bases().begin(), next->Bases().end());
    }
    return tables;
}

int FieldTable::ReadInt(const Json& json, const FieldReader& reader) {
    if (json.is_number_integer()) {
        const auto value = json.get<long long>();
        // Unsigned values are compared as unsigned because the signed conversion can wrap:
        // 18446744073709551615 would become -1 and pass the signed test. A value such as 5.0 is
        // stored as a float and does not get this far.
        if (json.is_number_unsigned()
                ? json.get<unsigned long long>() <= std::numeric_limits<int>::max()
                : value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
            return static_cast<int>(value);
        }
        reader.Fail("the integer " + json.dump() + " is out of range");
    }
    Expected("an integer", json, reader);
}

double FieldTable::ReadNumber(const Json& json, const FieldReader& reader) {
    if (!json.is_number()) {
        Expected("a number", json, reader);
    }
    return json.get<double>();
}

float FieldTable::ReadFloat(const Json& json, const FieldReader& reader) {
    const double value = ReadNumber(json, reader);
    // The test runs on the double, before narrowing: 1e39 fails here, since a float ends near
    // 3.4e38.
    if (std::isnan(value) || std::abs(value) > std::numeric_limits<float>::max()) {
        reader.Fail("the number " + json.dump() + " is out of range");
    }
    return static_cast<float>(value);
}

void FieldTable::ReadFloats(float* values, std::size_t minCount, std::size_t maxCount, const Json& json,
                            const FieldReader& reader) {
    if (!json.is_array() || json.size() < minCount || json.size() > maxCount) {
        const std::string count = minCount == maxCount ? std::to_string(minCount)
                                                       : std::to_string(minCount) + " to " + std::to_string(maxCount);
        reader.Fail("expected an array of " + count + " numbers, got " + json.dump());
    }
    // The size check above keeps this loop within maxCount, for which the caller must provide
    // room. Entries past the end of a shorter array keep the caller's values; a colour given as
    // three numbers keeps its preset alpha of 1.
    for (std::size_t i = 0; i < json.size(); ++i) {
        values[i] = ReadFloat(json[i], reader.At("[" + std::to_string(i) + "]"));
    }
}

const std::string& FieldTable::ReadText(const Json& json, const FieldReader& reader) {
    if (!json.is_string()) {
        Expected("a string", json, reader);
    }
    return json.get_ref<const std::string&>();
}

// The result points into the JSON value and is valid only as long as that value lives and is
// unchanged.
const std::string* FieldTable::ReadPath(const Json& json, const FieldReader& reader) {
    if (json.is_null()) {
        return nullptr;
    }
    if (!json.is_string()) {
        Expected("a path or null", json, reader);
    }
    return &json.get_ref<const std::string&>();
}

void FieldTable::Codec<bool>::Read(bool& value, const Json& json, const FieldReader& reader) {
    if (!json.is_boolean()) {
        Expected("a boolean", json, reader);
    }
    value = json.get<bool>();
}

void FieldTable::Codec<std::vector<std::string>>::Read(std::vector<std::string>& value, const Json& json,
                                                       const FieldReader& reader) {
    if (!json.is_array()) {
        Expected("an array of strings", json, reader);
    }
    // Clearing first makes the array replace the earlier contents, so an empty array empties the
    // field.
    value.clear();
    for (std::size_t i = 0; i < json.size(); ++i) {
        value.push_back(ReadText(json[i], reader.At("[" + std::to_string(i) + "]")));
    }
}

} // namespace Engine
