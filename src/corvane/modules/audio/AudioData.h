#pragma once

#include "corvane/modules/res/IResourceModule.h"
#include "engine/assets/AssetHandle.h"
#include "engine/audio/AudioClip.h"

#include <memory>
#include <string>

namespace Corvane {

// The clip an agent holds: its load handle, where it was loaded from, and whether it belongs to
// the module's clip pool, which then gives it back itself. The agent's one use of the location is
// given back once, by RecycleToPool: a second call does nothing.
class AudioData {
public:
    static AudioData Alloc(Engine::AssetHandle<Engine::AudioClip> handle, bool inPool, std::string location,
                           std::shared_ptr<IResourceModule> resourceModule);
    // RecycleToPool on the record, when there is one.
    static void DeAlloc(AudioData* audioData);

    const Engine::AssetHandle<Engine::AudioClip>& AsyncHandle() const noexcept { return m_AsyncHandle; }
    bool InPool() const noexcept { return m_InPool; }
    const std::string& Location() const noexcept { return m_Location; }

    void InitFromPool() {}
    // Gives the clip back through the resource module unless it is pooled or its handle is no
    // longer valid; the resource module's count decides whether the location is released.
    void RecycleToPool();

private:
    AudioData() = default;

    Engine::AssetHandle<Engine::AudioClip> m_AsyncHandle;
    bool m_InPool = false;
    std::string m_Location;
    std::shared_ptr<IResourceModule> m_ResourceModule;
    bool m_Recycled = false;
};

} // namespace Corvane
