// HTTP costs, each beside a baseline in the same run: 1000 GETs of a 1 KiB body to a loopback
// server through HttpUtil with the frame loop running, beside the same GETs made one after another
// with blocking calls of the transfer library on one reused handle; the web step with nothing in
// flight and with 100 requests in flight, beside an empty frame; decoding a 1024 × 1024 PNG (which
// a picture download leaves to the decode thread, away from the frame) beside copying its pixels.

#include "corvane/utils/network/webhttp/HttpUtil.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/web/ImageDecoder.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebTransfers.h"
#include "support/LocalHttpServer.h"
#include "support/StaticsReset.h"
#include "support/TestImages.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <curl/curl.h>

namespace {

using Corvane::Utils::Network::HttpUtil;
using Corvane::Utils::Network::IWebRequestCallback;

// Both GET benchmarks use this count, so their items per second compare directly.
constexpr int kRequests = 1000;
constexpr int kInFlight = 100;

Testing::LocalHttpServer& Server() {
    // Built on the first call and then shared by the benchmarks that ask for a URL, so starting
    // the server is not part of their timed loops.
    static Testing::LocalHttpServer server(
        [](httplib::Server& routes, Testing::LocalHttpServer& self) {
            routes.Get("/kib", [](const httplib::Request&, httplib::Response& response) {
                response.set_content(std::string(1024, 'k'), "application/octet-stream");
            });
            routes.Get("/stall", [&self](const httplib::Request&, httplib::Response& response) {
                // No answer goes out before this wait returns, which is what keeps the requests of
                // WebStepWithRequestsInFlight open while they are measured.
                self.WaitUntilStopping(std::chrono::seconds(30));
                response.set_content("late", "text/plain");
            });
        },
        std::chrono::seconds(600));
    return server;
}

// Counts answers of both kinds in done, so a waiting loop ends even when requests fail, but adds
// bytes only on success, so a failure shows as a shortfall. The fields have no synchronisation:
// callbacks have to arrive on the thread that runs the frames.
class Counter final : public IWebRequestCallback {
public:
    void OnSuccess(std::vector<std::uint8_t> msg) override {
        bytes += msg.size();
        ++done;
    }
    void OnFail(int, std::string) override { ++done; }
    std::size_t bytes = 0;
    int done = 0;
};

void HttpUtilGetsWithFrameLoop(benchmark::State& state) {
    const std::string url = Server().Url("/kib");
    Testing::ResetAllStatics();
    for (auto _ : state) {
        auto counter = std::make_shared<Counter>();
        for (int i = 0; i < kRequests; ++i) {
            // All 1000 requests are issued before the first frame runs, unlike the baseline, which
            // starts a request only when the one before it has ended.
            HttpUtil::GetConfig(url, counter);
        }
        // Frames run back to back with no sleep, so the time step passed in does not slow the loop
        // down.
        while (counter->done < kRequests) {
            Engine::PlayerLoop::RunFrame(0.015625f);
        }
        // A full round brings 1000 × 1024 = 1,024,000 bytes; one failed request leaves 1,022,976.
        if (counter->bytes != std::size_t{kRequests} * 1024) {
            state.SkipWithError("a request failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
}

// libcurl's write callback: it must return the full size × count, since any other number makes
// libcurl abort the transfer with a write error.
std::size_t Discard(char*, std::size_t size, std::size_t count, void* total) {
    *static_cast<std::size_t*>(total) += size * count;
    return size * count;
}

void BlockingCurlGets(benchmark::State& state) {
    const std::string url = Server().Url("/kib");
    CURL* easy = curl_easy_init();
    std::size_t total = 0;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    // Keeps libcurl from using signals for its timeouts, which do not mix with several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Discard);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &total);
    for (auto _ : state) {
        total = 0;
        for (int i = 0; i < kRequests; ++i) {
            if (curl_easy_perform(easy) != CURLE_OK) {
                state.SkipWithError("a request failed");
                break;
            }
        }
        benchmark::DoNotOptimize(total);
    }
    curl_easy_cleanup(easy);
    state.SetItemsProcessed(state.iterations() * kRequests);
}

// Calls the web step directly, without a frame around it, so the figure holds that step alone.
void WebStepIdle(benchmark::State& state) {
    Testing::ResetAllStatics();
    for (auto _ : state) {
        Engine::WebTransfers::Update();
    }
}

void WebStepWithRequestsInFlight(benchmark::State& state) {
    Testing::ResetAllStatics();
    std::vector<std::shared_ptr<Engine::WebRequest>> requests;
    for (int i = 0; i < kInFlight; ++i) {
        requests.push_back(Engine::WebRequest::Get(Server().Url("/stall")));
        requests.back()->SendWebRequest();
    }
    // Connected and waiting for their answers before the measure starts.
    for (int i = 0; i < 200; ++i) {
        // 200 turns of at least 1 ms give the requests 0.2 s or more to connect, far less than the
        // 30 s wait in the stall route.
        Engine::WebTransfers::Update();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto _ : state) {
        Engine::WebTransfers::Update();
    }
    // The count is read before the vector lets go of its requests. If any had ended early, the
    // later steps would have been measured with fewer than 100 in flight.
    if (Engine::WebTransfers::InFlightCount() != kInFlight) {
        state.SkipWithError("requests ended before the measure did");
    }
    requests.clear();
}

void EmptyFrame(benchmark::State& state) {
    Testing::ResetAllStatics();
    Engine::PlayerLoop::SetEarlyUpdateStep(Engine::EarlyUpdateStep::Web, nullptr);
    for (auto _ : state) {
        Engine::PlayerLoop::RunFrame(0.015625f);
    }
    Testing::ResetAllStatics();
}

constexpr int kSide = 1024;

void DecodePng(benchmark::State& state) {
    const std::string png = Testing::EncodePng(kSide, kSide, Testing::PatternPixels(kSide, kSide));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Engine::ImageDecoder::Decode(png, "bench"));
    }
    // Counts decoded pixels, 1024 × 1024 × 4 = 4,194,304 bytes per iteration, not the size of the
    // PNG, so the rate compares with CopyPixels.
    state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
}

void CopyPixels(benchmark::State& state) {
    const std::vector<std::uint8_t> pixels = Testing::PatternPixels(kSide, kSide);
    for (auto _ : state) {
        // A new vector in each iteration, so allocating and freeing it is measured along with the
        // copy.
        std::vector<std::uint8_t> copy(pixels);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * kSide * kSide * 4);
}

// Wall time, because much of a request is spent waiting or on other threads, which the CPU time of
// the benchmark thread would leave out.
BENCHMARK(HttpUtilGetsWithFrameLoop)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BlockingCurlGets)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WebStepIdle);
BENCHMARK(WebStepWithRequestsInFlight);
BENCHMARK(EmptyFrame);
BENCHMARK(DecodePng)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyPixels)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
