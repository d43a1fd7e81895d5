#pragma once

#include "corvane/modules/settings/AudioSetting.h"
#include "corvane/modules/settings/UpdateSetting.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/ObjRef.h"

namespace Corvane {

// The launcher scene's holder of the two settings assets; they are reached only through it.
class Settings final : public Engine::MonoBehaviour {
    ENGINE_OBJECT(Settings)

public:
    // Editor-set.
    Engine::ObjRef<Corvane::AudioSetting> audioSetting;
    Engine::ObjRef<Corvane::UpdateSetting> updateSetting;

    // The first active Settings of the loaded scenes, cached until it is destroyed; null when none.
    static Settings* Instance();
    // GameFrameworkException when the loaded scenes hold no Settings; null when the reference is unset.
    static Corvane::AudioSetting* AudioSetting();
    static Corvane::UpdateSetting* UpdateSetting();

    static void ResetForTests();

private:
    static Settings& RequireInstance();
    static Engine::ObjRef<Settings> _instance;
};

} // namespace Corvane
