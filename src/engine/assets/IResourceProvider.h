#pragma once

#include "engine/assets/ResourceLocation.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Object;
class Type;

// An asset made by a provider, or why it could not be made.
struct ProvidedAsset {
    std::shared_ptr<Object> asset;
    std::string error;
};

// How a provider brings one asset about; the store keeps the time.
struct ProvidePlan {
    // Asset steps of the frame loop until the asset is there; at least 1.
    int latencyFrames = 1;
    // The share done after 0, 1, 2 ... steps (the last value holds); linear over the latency when empty.
    std::vector<float> percents;
    // Makes the asset, when the load completes or is waited for.
    std::function<ProvidedAsset()> produce;
};

// Loads the assets of the locations it hands out.
class IResourceProvider {
public:
    virtual ~IResourceProvider() = default;

    // type is what the load asks for; the store fails a load whose asset is no type.
    virtual ProvidePlan Provide(const ResourceLocation& location, const Type& type) = 0;
};

} // namespace Engine
