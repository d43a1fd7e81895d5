#pragma once

#include <memory>
#include <string>

namespace Engine {

class IResourceProvider;

// Where an asset is found: the address it is known by, where its provider finds it, and that provider.
struct ResourceLocation {
    std::string PrimaryKey;
    std::string InternalId;
    std::shared_ptr<IResourceProvider> Provider;
};

} // namespace Engine
