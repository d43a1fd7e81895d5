/*
 * Gives event names integer ids and turns ids back into names. Two maps and a counter share one
 * static object, and ToRuntimeId updates them together, so they stay in step. ToString only reads,
 * so asking for an unknown id allots nothing.
 */
#include "corvane/core/RuntimeId.h"

#include "engine/base/Exception.h"

namespace Corvane {

RuntimeId::Tables& RuntimeId::Statics() {
    static Tables tables;
    return tables;
}

int RuntimeId::ToRuntimeId(const Engine::NullableString& value) {
    if (value.IsNull()) {
        throw Engine::ArgumentNullException("Value cannot be null.\nParameter name: key");
    }
    Tables& tables = Statics();
    const auto known = tables.m_EventString2RuntimeMap.find(*value);
    if (known != tables.m_EventString2RuntimeMap.end()) {
        return known->second;
    }
    // Raised before use from a start of 0, so two new names in a row get 1 and 2.
    const int id = ++tables.m_CurrentRuntimeId;
    tables.m_EventString2RuntimeMap.emplace(*value, id);
    tables.m_EventRuntimeToStringMap.emplace(id, *value);
    return id;
}

std::string RuntimeId::ToString(int runtimeId) {
    const Tables& tables = Statics();
    const auto name = tables.m_EventRuntimeToStringMap.find(runtimeId);
    return name == tables.m_EventRuntimeToStringMap.end() ? std::string() : name->second;
}

void RuntimeId::ResetForTests() {
    Statics() = Tables();
}

} // namespace Corvane
