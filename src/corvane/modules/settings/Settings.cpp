/*
 * Gives static access to the two settings assets through one cached scene component, separating a
 * missing component, which throws, from an unset asset reference, which comes back null.
 */
#include "corvane/modules/settings/Settings.h"

#include "corvane/core/GameFrameworkException.h"
#include "engine/scene/ComponentType.h"

namespace Corvane {

ENGINE_DEFINE_COMPONENT(
    Settings, "Corvane", Engine::MonoBehaviour,
    .AddAsset("audioSetting", &Settings::audioSetting).AddAsset("updateSetting", &Settings::updateSetting))

Engine::ObjRef<Settings> Settings::_instance;

Settings* Settings::Instance() {
    // A failed search leaves the cache null, so the next call searches again and finds a Settings
    // loaded in the meantime.
    if (!_instance) {
        _instance = FindObjectOfType<Settings>();
    }
    return _instance.Get();
}

Settings& Settings::RequireInstance() {
    Settings* settings = Instance();
    if (settings == nullptr) {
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
    _instance = nullptr;
}

} // namespace Corvane
