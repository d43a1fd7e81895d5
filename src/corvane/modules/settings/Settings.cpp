/*
 * Gives static access to the settings assets held by a scene component. Each accessor goes through
 * RequireInstance and Instance, which share one cached reference to the component.
 */
#include "corvane/modules/settings/Settings.h"

#include "corvane/core/GameFrameworkException.h"
#include "engine/scene/FieldTable.h"

namespace Corvane {

ENGINE_DEFINE_TYPE(Settings, Engine::Type::Class<Settings>("Corvane", "Settings")
                                 .Base<Engine::MonoBehaviour>()
                                 .Creates<Engine::Component>()
                                 .Attribute(Engine::FieldTable::For<Settings>()
                                                .AddAsset("audioSetting", &Settings::audioSetting)
                                                .AddAsset("updateSetting", &Settings::updateSetting)))

Engine::ObjRef<Settings> Settings::_instance;

Settings* Settings::Instance() {
    // The reference also tests false once the component is destroyed, so a scene change leads to a
    // new search instead of a stale pointer.
    if (!_instance) {
        _instance = FindObjectOfType<Settings>();
    }
    return _instance.Get();
}

Settings& Settings::RequireInstance() {
    Settings* settings = Instance();
    if (settings == nullptr) {
        // A missing component throws, while a component whose asset reference is unset gives null
        // from the accessors below; callers must still check for that.
        throw GameFrameworkException("No Settings component in the loaded scenes: the settings assets cannot be read.");
    }
    return *settings;
}

Corvane::AudioSetting* Settings::AudioSetting() {
    return RequireInstance().audioSetting.Get();
}

Corvane::UpdateSetting* Settings::UpdateSetting() {
    return RequireInstance().updateSetting.Get();
}

void Settings::ResetForTests() {
    // Drops the cache only; the next Instance call searches the scenes again.
    _instance = nullptr;
}

} // namespace Corvane
