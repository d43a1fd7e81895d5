#pragma once

#include "engine/base/Event.h"
#include "engine/scene/MonoBehaviour.h"

#include <string>

namespace Corvane {

// Rides on every instance AssetManager makes, so that the instance's destruction, by anyone, is
// reported back with the location it was made from.
class MonoTracker final : public Engine::MonoBehaviour {
    ENGINE_OBJECT(MonoTracker)
public:
    using DelegateDestroyed = Engine::Delegate<void(MonoTracker* tracker)>;

    // Raised with the tracker itself when its game object is destroyed.
    Engine::Event<MonoTracker*> OnDestroyed;

    const std::string& key() const noexcept { return m_Key; }
    void SetKey(std::string key) { m_Key = std::move(key); }

protected:
    void OnDestroy() override;

private:
    std::string m_Key;
};

} // namespace Corvane
