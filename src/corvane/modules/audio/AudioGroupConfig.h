#pragma once

#include "corvane/modules/audio/AudioType.h"
#include "engine/audio/AudioRolloffMode.h"

#include <string>

namespace Corvane {

// One audio category's editor-set record.
class AudioGroupConfig final {
public:
    const std::string& Name() const { return m_Name; }
    // Kept for the editor; nothing in the audio module consults it.
    bool Mute() const { return m_Mute; }
    float Volume() const { return m_Volume; }
    int AgentHelperCount() const { return m_AgentHelperCount; }

    std::string m_Name;
    bool m_Mute = false;
    float m_Volume = 1;
    int m_AgentHelperCount = 1;

    Corvane::AudioType AudioType = AudioType::Music;
    Engine::AudioRolloffMode audioRolloffMode = Engine::AudioRolloffMode::Logarithmic;
    float minDistance = 1;
    float maxDistance = 500;
};

} // namespace Corvane
