#pragma once

#include <cstddef>

namespace Engine {

class WebRequest;

// The transfers of every sent WebRequest, moved in the background on one shared connection pool.
// The frame loop's web step (early update) lets them progress without waiting and finishes those
// that ended; no transfer ever finishes at another time. Main thread only.
class WebTransfers {
public:
    static constexpr std::size_t kDefaultMaxResponseBytes = std::size_t{32} << 20;
    // Connections open at once, to one host and in all; further transfers wait their turn.
    static constexpr int kMaxHostConnections = 6;
    static constexpr int kMaxConnections = 32;

    // The longest response body a transfer accepts; a longer one ends it as a connection error.
    // Applies to requests sent afterwards.
    static std::size_t MaxResponseBytes();
    static void SetMaxResponseBytes(std::size_t bytes);

    // Requests sent and not yet finished: transferring, decoding what they received, or refused and
    // waiting for the web step to say so.
    static int InFlightCount();

    // The web step.
    static void Update();

    // Puts the size limit back to its default and the web step back into the frame loop.
    static void ResetForTests();

private:
    friend class WebRequest;

    // A transfer-library easy handle joins or leaves the pool.
    static bool Attach(void* easy);
    static void Detach(void* easy);
    // A request the web step finishes without a transfer once it is ready to: a refused one, or one
    // whose picture is being decoded. Withdrawn when it is destroyed first.
    static void Defer(WebRequest& request);
    static void Withdraw(WebRequest& request);
    static void FinishDeferred();
};

} // namespace Engine
