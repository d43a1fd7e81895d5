#include "corvane/modules/settings/AudioSetting.h"

namespace Corvane {

ENGINE_DEFINE_TYPE(AudioSetting, Engine::Type::Class<AudioSetting>("Corvane", "AudioSetting")
                                     .Base<Engine::ScriptableObject>()
                                     .Creates<Engine::ScriptableObject>())

} // namespace Corvane
