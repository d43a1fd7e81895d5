#pragma once

#include <string>

namespace Engine {

// Names an asset by its runtime key: an identifier of the asset, not its path.
class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::string runtimeKey) : m_RuntimeKey(std::move(runtimeKey)) {}

    const std::string& RuntimeKey() const noexcept { return m_RuntimeKey; }
    bool RuntimeKeyIsValid() const noexcept { return !m_RuntimeKey.empty(); }

private:
    std::string m_RuntimeKey;
};

} // namespace Engine
