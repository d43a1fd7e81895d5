#pragma once

#include "engine/assets/AssetReference.h"

#include <string>

namespace Corvane {

class AssetAddressUtility {
public:
    // The primary key of the reference's first location, or "" when it has none. Waits for the
    // store's answer; NullReferenceException when the store gives no list.
    static std::string GetAddressFromAssetReference(const Engine::AssetReference& reference);
};

} // namespace Corvane
