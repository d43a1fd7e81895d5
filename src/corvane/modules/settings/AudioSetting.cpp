/*
 * Describes the audio settings asset to the engine's type system, so that its list of group
 * records can be filled by field name. The record's table is built by a helper and nested in the
 * asset's table as the description of one list element.
 */
#include "corvane/modules/settings/AudioSetting.h"

#include "engine/scene/FieldTable.h"

namespace Corvane {
namespace {

// The strings are the lookup names and the member pointers their targets, so renaming a member
// leaves the stored name valid as long as its string stays. Enum fields carry their own name
// lists: a new enumerator needs an entry here to be known by name.
Engine::FieldTable AudioGroupConfigFields() {
    return Engine::FieldTable::For<AudioGroupConfig>()
        .Add("m_Name", &AudioGroupConfig::m_Name)
        .Add("m_Mute", &AudioGroupConfig::m_Mute)
        .Add("m_Volume", &AudioGroupConfig::m_Volume)
        .Add("m_AgentHelperCount", &AudioGroupConfig::m_AgentHelperCount)
        .Add("AudioType", &AudioGroupConfig::AudioType,
             {{"Music", AudioType::Music}, {"Sound", AudioType::Sound}, {"UISound", AudioType::UISound}})
        .Add("audioRolloffMode", &AudioGroupConfig::audioRolloffMode,
             {{"Logarithmic", Engine::AudioRolloffMode::Logarithmic},
              {"Linear", Engine::AudioRolloffMode::Linear},
              {"Custom", Engine::AudioRolloffMode::Custom}})
        .Add("minDistance", &AudioGroupConfig::minDistance)
        .Add("maxDistance", &AudioGroupConfig::maxDistance);
}

} // namespace

// The third argument of Add is the element table; the list's records are structs, which need a
// field description of their own.
ENGINE_DEFINE_TYPE(AudioSetting,
                   Engine::Type::Class<AudioSetting>("Corvane", "AudioSetting")
                       .Base<Engine::ScriptableObject>()
                       .Creates<Engine::ScriptableObject>()
                       .Attribute(Engine::FieldTable::For<AudioSetting>().Add("audioGroupConfigs",
                                                                              &AudioSetting::audioGroupConfigs,
                                                                              AudioGroupConfigFields())))

} // namespace Corvane
