/*
 * Asks the asset store for a reference's locations, blocks until the answer comes and returns a
 * copy of the first one's key.
 */
#include "corvane/modules/res/AssetAddressUtility.h"

#include "engine/assets/AssetStore.h"

namespace Corvane {
namespace {

// The query is given back on every road out, the raising one included.
class ReleaseOnExit {
public:
    explicit ReleaseOnExit(const Engine::OperationHandle& handle) : m_Handle(handle) {}
    ~ReleaseOnExit() {
        if (m_Handle.IsValid()) {
            Engine::AssetStore::Release(m_Handle);
        }
    }
    ReleaseOnExit(const ReleaseOnExit&) = delete;
    ReleaseOnExit& operator=(const ReleaseOnExit&) = delete;

private:
    // A reference, not a copy: the handle must outlive this object.
    const Engine::OperationHandle& m_Handle;
};

} // namespace

std::string AssetAddressUtility::GetAddressFromAssetReference(const Engine::AssetReference& reference) {
    const Engine::LocationsHandle handle = Engine::AssetStore::LoadResourceLocationsAsync(reference.RuntimeKey());
    // Declared after the handle, so it is destroyed before it, and only once the returned string
    // has been built from the list.
    const ReleaseOnExit release(handle);
    const std::vector<Engine::ResourceLocation>* locations = handle.WaitForCompletion();
    if (locations == nullptr) {
        throw Engine::NullReferenceException();
    }
    return locations->empty() ? std::string() : locations->front().PrimaryKey;
}

} // namespace Corvane
