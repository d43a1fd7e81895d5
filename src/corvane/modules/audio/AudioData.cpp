#include "corvane/modules/audio/AudioData.h"

namespace Corvane {

AudioData AudioData::Alloc(Engine::AssetHandle<Engine::AudioClip> handle, bool inPool, std::string location,
                           std::shared_ptr<IResourceModule> resourceModule) {
    AudioData data;
    data.m_AsyncHandle = std::move(handle);
    data.m_InPool = inPool;
    data.m_Location = std::move(location);
    data.m_ResourceModule = std::move(resourceModule);
    return data;
}

void AudioData::DeAlloc(AudioData* audioData) {
    if (audioData != nullptr) {
        audioData->RecycleToPool();
    }
}

void AudioData::RecycleToPool() {
    // Once only: a second give-back would take a use that another holder of the location owns.
    if (m_Recycled) {
        return;
    }
    m_Recycled = true;
    if (!m_InPool && m_AsyncHandle.IsValid() && m_ResourceModule != nullptr) {
        m_ResourceModule->UnloadAsset(m_Location);
    }
    m_InPool = false;
}

} // namespace Corvane
