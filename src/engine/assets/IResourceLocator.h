#pragma once

#include "engine/assets/ResourceLocation.h"

#include <string>
#include <vector>

namespace Engine {

// Knows which keys name assets, and where those assets are.
class IResourceLocator {
public:
    virtual ~IResourceLocator() = default;

    // The locations key names, the one to load first; none when this locator does not know key.
    virtual std::vector<ResourceLocation> Locate(const std::string& key) = 0;
};

} // namespace Engine
