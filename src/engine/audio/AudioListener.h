#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {

// The ear of the scene. Its one setting is global: the master volume applied to everything the
// engine mixes, kept as given and heard clamped to 0 ... 1 (NaN is silence).
class AudioListener final : public Behaviour {
    ENGINE_COMPONENT(AudioListener)
public:
    AudioListener() = default;

    static float volume();
    static void SetVolume(float volume);
    static float HeardVolume();

    static void ResetForTests();
};

} // namespace Engine
