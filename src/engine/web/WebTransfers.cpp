#include "engine/web/WebTransfers.h"

#include "engine/loop/PlayerLoop.h"
#include "engine/web/WebRequest.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <curl/curl.h>

namespace Engine {
namespace {

// A pool that opens at most this many connections to one host and in all; transfers beyond them
// wait for a free connection, so a burst of requests neither runs out of descriptors nor floods a
// server with connections.
CURLM* NewPool() {
    CURLM* multi = curl_multi_init();
    if (multi != nullptr) {
        curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(WebTransfers::kMaxHostConnections));
        curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, static_cast<long>(WebTransfers::kMaxConnections));
    }
    return multi;
}

struct State {
    State() {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK || (multi = NewPool()) == nullptr) {
            throw std::runtime_error("The HTTP transfer library could not start.");
        }
        InstallStep();
    }

    static void InstallStep() {
        PlayerLoop::SetEarlyUpdateStep(EarlyUpdateStep::Web, [] { WebTransfers::Update(); });
    }

    CURLM* multi = nullptr;
    std::size_t maxResponseBytes = WebTransfers::kDefaultMaxResponseBytes;
    int inFlight = 0;
    std::vector<WebRequest*> deferred;
};

// Never destroyed: a request freed during the process's exit must still find the pool it left.
State*& Existing() {
    static State* state = nullptr;
    return state;
}

State& GetState() {
    State*& state = Existing();
    if (state == nullptr) {
        state = new State();
    }
    return *state;
}

} // namespace

std::size_t WebTransfers::MaxResponseBytes() {
    return GetState().maxResponseBytes;
}

void WebTransfers::SetMaxResponseBytes(std::size_t bytes) {
    GetState().maxResponseBytes = bytes;
}

int WebTransfers::InFlightCount() {
    const State& state = GetState();
    return state.inFlight + static_cast<int>(state.deferred.size());
}

void WebTransfers::Update() {
    FinishDeferred();
    State& state = GetState();
    if (state.inFlight == 0) {
        return;
    }
    int running = 0;
    curl_multi_perform(state.multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(state.multi, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;
        WebRequest* request = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &request);
        Detach(easy);
        request->Finish(static_cast<int>(code));
    }
}

// Finishing a request runs no code of its users, so none can join or leave the list meanwhile.
void WebTransfers::FinishDeferred() {
    auto& deferred = GetState().deferred;
    const auto ready = std::stable_partition(deferred.begin(), deferred.end(),
                                             [](const WebRequest* request) { return !request->IsReadyToFinish(); });
    const std::vector<WebRequest*> done(ready, deferred.end());
    deferred.erase(ready, deferred.end());
    for (WebRequest* request : done) {
        request->FinishDeferred();
    }
}

void WebTransfers::Defer(WebRequest& request) {
    GetState().deferred.push_back(&request);
}

void WebTransfers::Withdraw(WebRequest& request) {
    auto& deferred = GetState().deferred;
    deferred.erase(std::remove(deferred.begin(), deferred.end(), &request), deferred.end());
}

void WebTransfers::ResetForTests() {
    if (Existing() == nullptr) {
        return; // nothing was sent: the first request starts everything afresh
    }
    State& state = *Existing();
    state.maxResponseBytes = kDefaultMaxResponseBytes;
    // A fresh pool holds no connections kept alive for the servers of earlier tests. Transfers still
    // in flight keep the pool they joined.
    if (state.inFlight == 0) {
        curl_multi_cleanup(state.multi);
        state.multi = NewPool();
    }
    State::InstallStep();
}

bool WebTransfers::Attach(void* easy) {
    State& state = GetState();
    if (curl_multi_add_handle(state.multi, static_cast<CURL*>(easy)) != CURLM_OK) {
        return false;
    }
    ++state.inFlight;
    return true;
}

void WebTransfers::Detach(void* easy) {
    State& state = GetState();
    if (curl_multi_remove_handle(state.multi, static_cast<CURL*>(easy)) == CURLM_OK) {
        --state.inFlight;
    }
}

} // namespace Engine
