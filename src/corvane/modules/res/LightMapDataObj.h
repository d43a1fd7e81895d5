#pragma once

#include "corvane/modules/res/LightMapInfo.h"
#include "engine/assets/ScriptableObject.h"

#include <string>
#include <vector>

namespace Corvane {

// The baked lighting of a scene's variants, a data asset ("Corvane.LightMapDataObj") for the game
// logic; nothing in the framework reads it.
class LightMapDataObj final : public Engine::ScriptableObject {
    ENGINE_OBJECT(LightMapDataObj)

public:
    std::string BakeSceneName;
    std::vector<LightMapInfo> Infos;
};

} // namespace Corvane
