#pragma once

#include "engine/async/PlayerLoopAwaiter.h"
#include "engine/routine/Routine.h"
#include "engine/web/WebRequest.h"

#include <memory>

namespace Engine {

// Waits for a sent request to be done, asked when the wait begins (done then: no suspension) and at
// every run of the loop point; a request is done after the web step that finished it. The token is
// looked at first, as in every loop-point wait; cancelling ends the wait only, not the transfer.
// Resumes with the request. Waiting on a null or unsent request raises InvalidOperationException,
// as it could never end.
class WebRequestAwaiter final : public PlayerLoopAwaiter {
public:
    WebRequestAwaiter(std::shared_ptr<WebRequest> request, PlayerLoopTiming timing, CancellationToken token)
        : PlayerLoopAwaiter(timing, std::move(token)), m_Request(std::move(request)) {}

    std::shared_ptr<WebRequest> await_resume() const {
        PlayerLoopAwaiter::await_resume();
        return m_Request;
    }

private:
    bool IsReadyAtStart() override;
    bool IsReadyAtPoll() override { return m_Request->isDone(); }

    std::shared_ptr<WebRequest> m_Request;
};

// co_await WaitForWebRequestAsync(request, token): resumes at the loop point once the request is done.
inline WebRequestAwaiter WaitForWebRequestAsync(std::shared_ptr<WebRequest> request, CancellationToken token = {},
                                                PlayerLoopTiming timing = PlayerLoopTiming::Update) {
    return WebRequestAwaiter(std::move(request), timing, std::move(token));
}

// co_yield WaitForWebRequest(request) in a routine: resumes the routine in the first update after the
// web step that finished the request. InvalidOperationException for a null or unsent request.
Routine WaitForWebRequest(std::shared_ptr<WebRequest> request);

} // namespace Engine
