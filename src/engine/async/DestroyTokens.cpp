/*
 * Keeps one cancellation source per game object, created on the first request for its token. That
 * request also hooks the object's destruction, which removes the source from the map and cancels
 * it. Component requests end up at the owning game object's source.
 */
#include "engine/async/DestroyTokens.h"

#include "engine/async/CancellationTokenSource.h"
#include "engine/base/Exception.h"
#include "engine/scene/GameObject.h"

#include <unordered_map>

namespace Engine {
namespace {

// By instance id, which is never reused, so an entry can never be mistaken for a later object's.
std::unordered_map<int, CancellationTokenSource>& Sources() {
    static std::unordered_map<int, CancellationTokenSource> sources;
    return sources;
}

CancellationToken CancelledToken() {
    static const CancellationTokenSource cancelled = [] {
        CancellationTokenSource source;
        source.Cancel();
        return source;
    }();
    return cancelled.Token();
}

void CancelFor(int instanceId) {
    const auto it = Sources().find(instanceId);
    // Happens when ResetForTests cleared the map after the callback was added.
    if (it == Sources().end()) {
        return;
    }
    // Moved out and erased before cancelling, because token callbacks may call For and change the
    // map while they run.
    CancellationTokenSource source = std::move(it->second);
    Sources().erase(it);
    source.Cancel();
}

} // namespace

CancellationToken DestroyTokens::For(GameObject* gameObject) {
    if (gameObject == nullptr) {
        throw ArgumentNullException("There is no game object whose destruction a token could follow.");
    }
    if (gameObject->IsDestroyed()) {
        return CancelledToken();
    }
    const int id = gameObject->GetInstanceID();
    const auto [it, added] = Sources().try_emplace(id);
    // Only a new entry adds the hook, so repeated calls do not pile up callbacks on the object.
    if (added) {
        gameObject->AddDestroyedCallback([id] { CancelFor(id); });
    }
    return it->second.Token();
}

CancellationToken DestroyTokens::For(Component* component) {
    if (component == nullptr) {
        throw ArgumentNullException("There is no component whose destruction a token could follow.");
    }
    if (component->IsDestroyed()) {
        return CancelledToken();
    }
    return For(component->GetGameObject());
}

void DestroyTokens::ResetForTests() {
    Sources().clear();
}

} // namespace Engine
