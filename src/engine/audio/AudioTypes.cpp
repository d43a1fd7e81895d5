/*
 * Lists the source and listener types by full name; a repeated call adds nothing.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace Engine {

void RegisterAudioTypes(Assembly& assembly) {
    assembly.Add(AudioSource::StaticType());
    assembly.Add(AudioListener::StaticType());
}

} // namespace Engine
