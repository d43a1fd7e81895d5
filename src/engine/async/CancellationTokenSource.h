#pragma once

#include "engine/async/CancellationToken.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace Engine {

// The side of a cancellation that decides. Its tokens outlive it; once it is gone they are never
// cancelled. A moved-from source has no token (None) and ignores Cancel. Cancel may be called from any thread; the
// callbacks run on that thread.
class CancellationTokenSource {
public:
    CancellationTokenSource();
    CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource& operator=(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;

    // A source cancelled when any of the given tokens is (at once if one already is), or by its
    // own Cancel. It stops listening to them when it is destroyed.
    static CancellationTokenSource CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens);

    CancellationToken Token() const { return CancellationToken(m_State); }
    bool IsCancellationRequested() const noexcept { return m_State && m_State->IsCancellationRequested(); }
    // Runs the token callbacks, last registered first; a second call does nothing. When callbacks
    // throw, every callback still runs and the first exception is rethrown afterwards.
    void Cancel();

private:
    std::shared_ptr<Detail::CancellationState> m_State;
    std::vector<CancellationTokenRegistration> m_Links;
};

} // namespace Engine
