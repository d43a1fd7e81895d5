#pragma once

#include "engine/base/Exception.h"

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace SDK {

// A map from text keys, walked in the order the keys were first added. Lookups are linear: the
// bridge's maps hold a handful of event parameters.
template <class V>
class OrderedMap {
public:
    using Entry = std::pair<std::string, V>;

    OrderedMap() = default;
    // ArgumentException when a key comes twice.
    OrderedMap(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries) {
            Add(entry.first, entry.second);
        }
    }

    // ArgumentException when the key is there already; the map is left as it was.
    void Add(std::string key, V value) {
        if (Find(key) != nullptr) {
            throw Engine::ArgumentException("An item with the same key has already been added. Key: " + key);
        }
        m_Entries.emplace_back(std::move(key), std::move(value));
    }

    // Replaces the value of a key in its place, or adds the key at the end.
    void Set(std::string key, V value) {
        if (V* found = FindMutable(key)) {
            *found = std::move(value);
            return;
        }
        m_Entries.emplace_back(std::move(key), std::move(value));
    }

    // The value of the key, or null.
    const V* Find(std::string_view key) const {
        for (const Entry& entry : m_Entries) {
            if (entry.first == key) {
                return &entry.second;
            }
        }
        return nullptr;
    }

    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    std::size_t Count() const noexcept { return m_Entries.size(); }
    bool Empty() const noexcept { return m_Entries.empty(); }

    auto begin() const noexcept { return m_Entries.begin(); }
    auto end() const noexcept { return m_Entries.end(); }

    friend bool operator==(const OrderedMap&, const OrderedMap&) = default;

private:
    V* FindMutable(std::string_view key) { return const_cast<V*>(static_cast<const OrderedMap&>(*this).Find(key)); }

    std::vector<Entry> m_Entries;
};

} // namespace SDK
