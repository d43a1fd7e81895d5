/*
 * Rejects null and unsent requests, then lets a coroutine or a routine wait until the request is
 * done.
 */
#include "engine/web/WebRequestAwaiter.h"

#include "engine/base/Exception.h"

namespace Engine {
namespace {

void RequireSent(const std::shared_ptr<WebRequest>& request) {
    if (request == nullptr) {
        throw InvalidOperationException("A null web request cannot be waited for.");
    }
    if (!request->IsSent()) {
        throw InvalidOperationException("A web request that was not sent cannot be waited for.");
    }
}

} // namespace

bool WebRequestAwaiter::IsReadyAtStart() {
    // The later polls use m_Request without a check and rely on this one having run first.
    RequireSent(m_Request);
    return m_Request->isDone();
}

Routine WaitForWebRequest(std::shared_ptr<WebRequest> request) {
    RequireSent(request);
    while (!request->isDone()) {
        co_yield nullptr;
    }
}

} // namespace Engine
