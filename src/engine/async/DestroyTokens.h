#pragma once

#include "engine/async/CancellationToken.h"

namespace Engine {

class Component;
class GameObject;

// Cancellation tokens that follow the destruction of scene objects: a token is cancelled when the
// object's destruction takes effect (at the end of the frame for a deferred Destroy), after its
// OnDestroy. Main thread only.
class DestroyTokens {
public:
    // One token per object, the same on every call; an object already destroyed answers a token
    // that is already cancelled. ArgumentNullException for null.
    static CancellationToken For(GameObject* gameObject);
    // The token of the component's game object: a component goes with its object. A component
    // destroyed on its own leaves the token as it is.
    static CancellationToken For(Component* component);

    // Forgets the tokens handed out; they are never cancelled afterwards.
    static void ResetForTests();
};

inline CancellationToken GetCancellationTokenOnDestroy(GameObject* gameObject) {
    return DestroyTokens::For(gameObject);
}

inline CancellationToken GetCancellationTokenOnDestroy(Component* component) {
    return DestroyTokens::For(component);
}

} // namespace Engine
