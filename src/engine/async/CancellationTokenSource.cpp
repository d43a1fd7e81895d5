/*
 * Creates the shared state behind tokens and links sources by registering a callback on each
 * parent token.
 */
#include "engine/async/CancellationTokenSource.h"

namespace Engine {

CancellationTokenSource::CancellationTokenSource() : m_State(std::make_shared<Detail::CancellationState>()) {}

CancellationTokenSource
CancellationTokenSource::CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens) {
    CancellationTokenSource linked;
    // Weakly held: the parents must not keep the linked source's state alive.
    const std::weak_ptr<Detail::CancellationState> state = linked.m_State;
    for (const CancellationToken& token : tokens) {
        // A parent that is already cancelled runs this at once, so the linked source can be
        // returned cancelled. The stored registrations end the listening when the source is
        // destroyed.
        linked.m_Links.push_back(token.Register([state] {
            if (const auto strong = state.lock()) {
                strong->Cancel();
            }
        }));
    }
    return linked;
}

void CancellationTokenSource::Cancel() {
    if (m_State) {
        m_State->Cancel();
    }
}

} // namespace Engine
