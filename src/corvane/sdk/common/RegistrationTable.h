#pragma once

#include "engine/base/Exception.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace SDK {

// One qualifying class of a registry: its name and how to make one with its parameterless constructor.
template <class Marker>
struct Registration {
    std::string name;
    std::function<std::shared_ptr<Marker>()> create;
};

template <class Marker>
using RegistrationTable = std::vector<Registration<Marker>>;

template <class Marker, class T>
Registration<Marker> Registered(std::string name) {
    return {std::move(name), [] {
                return std::make_shared<T>();
            }};
}

// A registry keyed by what each instance reports, in registration order. Instances are made and
// keyed one at a time; a key already present raises ArgumentException and the registry is not built.
template <class Key, class Marker>
class KeyedRegistry {
public:
    using Entries = std::vector<std::pair<Key, std::shared_ptr<Marker>>>;

    template <class KeyOf>
    KeyedRegistry(const RegistrationTable<Marker>& table, KeyOf keyOf) {
        for (const Registration<Marker>& registration : table) {
            std::shared_ptr<Marker> instance = registration.create();
            Key key = keyOf(*instance);
            if (Find(key) != nullptr) {
                throw Engine::ArgumentException("An item with the same key has already been added. Key: " +
                                                std::to_string(static_cast<long long>(key)) + " (" + registration.name +
                                                ")");
            }
            m_Entries.emplace_back(std::move(key), std::move(instance));
        }
    }

    std::shared_ptr<Marker> Find(const Key& key) const {
        for (const auto& [entryKey, instance] : m_Entries) {
            if (entryKey == key) {
                return instance;
            }
        }
        return nullptr;
    }

    const Entries& All() const noexcept { return m_Entries; }

private:
    Entries m_Entries;
};

} // namespace SDK
