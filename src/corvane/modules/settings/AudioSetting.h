#pragma once

#include "corvane/modules/audio/AudioGroupConfig.h"
#include "engine/assets/ScriptableObject.h"

#include <vector>

namespace Corvane {

// The audio categories' records, set in the editor.
class AudioSetting final : public Engine::ScriptableObject {
    ENGINE_OBJECT(AudioSetting)

public:
    std::vector<AudioGroupConfig> audioGroupConfigs;
};

} // namespace Corvane
