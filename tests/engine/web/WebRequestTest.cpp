/*
 * Runs web requests against small servers on this machine and checks how each outcome is reported:
 * result, status code, error text, body or texture. The fixture starts an HTTP server with fixed
 * routes, and the helper Run sends a request and runs frames until it is done, since requests
 * finish only while frames run. Scripted servers stand in where a response must break off or never
 * end. The later tests cover lifetime: requests dropped in flight, and waiting for them from tasks
 * and coroutines. The transfer count and the size limit are static state shared by all requests.
 */
#include "engine/web/WebRequest.h"

#include "engine/async/Task.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MonoBehaviour.h"
#include "engine/web/WebRequestAwaiter.h"
#include "engine/web/WebTransfers.h"
#include "support/FramePump.h"
#include "support/LocalHttpServer.h"
#include "support/ScriptedServer.h"
#include "support/StaticsFixture.h"
#include "support/TestImages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Engine::WebRequest;
using Result = Engine::WebRequest::Result;
using Testing::LocalHttpServer;

class WebRequestTest : public Testing::StaticsFixture {
protected:
    // Static, so that its address can be handed to the server as a plain function. The handlers
    // that capture self keep a reference, so they may run only while that server exists.
    static void Routes(httplib::Server& server, LocalHttpServer& self) {
        server.Get("/text", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("hello", "text/plain");
        });
        server.Get("/status/(\\d+)", [](const httplib::Request& request, httplib::Response& response) {
            response.status = std::stoi(request.matches[1]);
            // HTTP allows no body in a 204 or 304 response.
            if (response.status != 204 && response.status != 304) {
                response.set_content("status body", "text/plain");
            }
        });
        server.Get("/redirect",
                   [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/text"); });
        // Redirects to itself, so a client that follows without a limit would never come to an
        // end.
        server.Get("/loop",
                   [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/loop"); });
        server.Get("/headers", [&self](const httplib::Request& request, httplib::Response& response) {
            // Recorded requests are what the tests read back through Requests(), to see what
            // really went over the wire.
            self.Record(request);
            response.set_content("ok", "text/plain");
        });
        server.Post("/echo", [&self](const httplib::Request& request, httplib::Response& response) {
            self.Record(request);
            response.set_content(request.body, "application/octet-stream");
        });
        server.Get("/stall", [&self](const httplib::Request&, httplib::Response& response) {
            // Holds the answer back far longer than a test waits, but lets go when the server
            // stops, so tear-down need not sit out the ten seconds.
            self.WaitUntilStopping(std::chrono::seconds(10));
            response.set_content("late", "text/plain");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(5000, 'x'), "application/octet-stream");
        });
        server.Get("/endless", [](const httplib::Request&, httplib::Response& response) {
            // Chunked content declares no length, and this provider never signals its end. It goes
            // on until a write fails because the client has gone, so a client can limit it only by
            // counting the bytes that arrive.
            response.set_chunked_content_provider("application/octet-stream", [](std::size_t, httplib::DataSink& sink) {
                const std::string chunk(4096, 'y');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        server.Get("/image.png", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(Testing::EncodePng(3, 2, Testing::PatternPixels(3, 2)), "image/png");
        });
        server.Get("/large.png", [](const httplib::Request&, httplib::Response& response) {
            // Encoded once and kept, as two downloads ask for this picture in the same test.
            // Initialising a static local is thread-safe, so handlers may run at the same time.
            static const std::string png = Testing::EncodePng(1024, 1024, Testing::PatternPixels(1024, 1024));
            response.set_content(png, "image/png");
        });
        server.Get("/image.jpg", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(Testing::EncodeJpeg(8, 8, Testing::PatternPixels(8, 8)), "image/jpeg");
        });
        server.Get("/corrupt.png", [](const httplib::Request&, httplib::Response& response) {
            std::string png = Testing::EncodePng(3, 2, Testing::PatternPixels(3, 2));
            // Half a file still arrives as a complete response with status 200; only decoding can
            // find the damage.
            png.resize(png.size() / 2);
            response.set_content(png, "image/png");
        });
    }

    void SetUp() override {
        StaticsFixture::SetUp();
        m_Server = std::make_unique<LocalHttpServer>(&WebRequestTest::Routes);
    }
    // The transfers' pool lets go of its kept-alive connections first, so the server stops at once.
    void TearDown() override {
        StaticsFixture::TearDown();
        m_Server.reset();
    }

    // Sends the request itself, so it must be given one that was not sent before: a second send
    // throws. Returning the request lets a test create, run and keep it in one expression. EXPECT
    // is used because ASSERT does not compile in a function that returns a value, so a test goes
    // on even if the request never finished.
    static std::shared_ptr<WebRequest> Run(std::shared_ptr<WebRequest> request) {
        request->SendWebRequest();
        EXPECT_TRUE(Testing::RunFramesUntil([&] { return request->isDone(); }));
        return request;
    }

    std::unique_ptr<LocalHttpServer> m_Server;
};

TEST_F(WebRequestTest, GetCarriesTheBodyAndItsStatus) {
    auto request = Run(WebRequest::Get(m_Server->Url("/text")));
    EXPECT_EQ(request->result(), Result::Success);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->Text(), "hello");
    EXPECT_EQ(request->error(), "");
}

TEST_F(WebRequestTest, StatusesSortIntoSuccessAndProtocolError) {
    struct Case {
        int status;
        Result result;
        std::string error;
    };
    // A 304 counts as success although it is no 2xx status. For the error statuses the text is the
    // response's status line, and the code is kept in both cases.
    const std::vector<Case> cases = {
        {200, Result::Success, ""},
        {201, Result::Success, ""},
        {204, Result::Success, ""},
        {304, Result::Success, ""},
        {404, Result::ProtocolError, "HTTP/1.1 404 Not Found"},
        {500, Result::ProtocolError, "HTTP/1.1 500 Internal Server Error"},
    };
    for (const Case& c : cases) {
        auto request = Run(WebRequest::Get(m_Server->Url("/status/" + std::to_string(c.status))));
        EXPECT_EQ(request->result(), c.result) << c.status;
        EXPECT_EQ(request->responseCode(), c.status);
        EXPECT_EQ(request->error(), c.error) << c.status;
    }
}

TEST_F(WebRequestTest, RedirectsAreFollowedButNotForever) {
    auto followed = Run(WebRequest::Get(m_Server->Url("/redirect")));
    EXPECT_EQ(followed->result(), Result::Success);
    EXPECT_EQ(followed->responseCode(), 200);
    EXPECT_EQ(followed->Text(), "hello");

    auto looping = Run(WebRequest::Get(m_Server->Url("/loop")));
    // Giving up on redirects is a connection error, not a protocol error, though the server did
    // answer each time.
    EXPECT_EQ(looping->result(), Result::ConnectionError);
    EXPECT_THAT(looping->error(), testing::HasSubstr("redirects"));
}

TEST_F(WebRequestTest, HeadersGoOutAsSetAndBadOnesAreRefused) {
    auto request = WebRequest::Get(m_Server->Url("/headers"));
    request->SetRequestHeader("X-One", "1");
    request->SetRequestHeader("x-one", "2"); // the same header, whatever its case
    // A line break inside a value would end the header and start another one of the caller's
    // making. The refusal leaves the request usable: it is sent below without the bad headers.
    EXPECT_THROW(request->SetRequestHeader("X-Bad", "a\r\nX-Injected: 1"), Engine::ArgumentException);
    EXPECT_THROW(request->SetRequestHeader("Bad Name", "1"), Engine::ArgumentException);
    EXPECT_THROW(request->SetRequestHeader("", "1"), Engine::ArgumentException);
    Run(request);
    // Once sent, a request accepts neither new headers nor a second send, even after it is done.
    EXPECT_THROW(request->SetRequestHeader("X-Late", "1"), Engine::InvalidOperationException);
    EXPECT_THROW(request->SendWebRequest(), Engine::InvalidOperationException);

    const auto received = m_Server->Requests();
    ASSERT_EQ(received.size(), 1u);
    // The server's header map ignores case and can hold a name several times, so a count of 1
    // shows that the second call replaced the first value instead of adding to it.
    EXPECT_EQ(received[0].headers.count("X-One"), 1u);
    EXPECT_EQ(received[0].headers.find("X-One")->second, "2");
    EXPECT_EQ(received[0].headers.count("X-Injected"), 0u);
}

TEST_F(WebRequestTest, PostSendsItsBodyOrNoneWithoutAGuessedType) {
    auto withBody = WebRequest::Post(m_Server->Url("/echo"));
    // The length is passed because the body holds a zero byte; built from the bare literal, the
    // string would end after "a=1".
    withBody->SetUploadData(std::string("a=1\0b", 5));
    Run(withBody);
    auto withoutBody = Run(WebRequest::Post(m_Server->Url("/echo")));

    EXPECT_EQ(withBody->result(), Result::Success);
    EXPECT_EQ(withBody->Text(), std::string("a=1\0b", 5));
    const auto received = m_Server->Requests();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].body, std::string("a=1\0b", 5));
    // The caller set neither header, so neither may be added on its behalf.
    EXPECT_EQ(received[0].headers.count("Content-Type"), 0u);
    EXPECT_EQ(received[0].headers.count("Expect"), 0u);
    EXPECT_EQ(received[1].method, "POST");
    EXPECT_EQ(received[1].body, "");
    // A POST without a body still states its length, so the server knows that nothing follows.
    EXPECT_EQ(received[1].headers.find("Content-Length")->second, "0");
}

TEST_F(WebRequestTest, NoResponseIsAConnectionErrorWithCodeZero) {
    auto stalled = WebRequest::Get(m_Server->Url("/stall"));
    // Makes the request give up long before the stalled route would answer.
    stalled->SetTimeout(1);
    // Five ways to get no response: silence, a port nobody listens on, a name under the reserved
    // .invalid domain, a URL with an unclosed bracket, and a scheme other than HTTP.
    const std::vector<std::shared_ptr<WebRequest>> requests = {
        stalled,
        WebRequest::Get("http://127.0.0.1:" + std::to_string(Testing::ScriptedServer::UnusedPort()) + "/"),
        WebRequest::Get("http://nothing-here.invalid/path"),
        WebRequest::Get("http://[::1/"),
        WebRequest::Get("file:///etc/hostname"),
    };
    for (const auto& request : requests) {
        Run(request);
        EXPECT_EQ(request->result(), Result::ConnectionError) << request->url();
        EXPECT_EQ(request->responseCode(), 0) << request->url();
        EXPECT_FALSE(request->error().empty()) << request->url();
    }
    // Index 2 is the host that cannot be resolved, so the order of the list matters here.
    EXPECT_EQ(requests[2]->error(), "Could not resolve host: nothing-here.invalid");
}

TEST_F(WebRequestTest, ABodyOverTheLimitEndsTheTransfer) {
    Engine::WebTransfers::SetMaxResponseBytes(1000);
    // One body declares its 5000 bytes up front, the other has no declared length; both must end
    // with the same error.
    for (const char* path : {"/big", "/endless"}) {
        auto request = Run(WebRequest::Get(m_Server->Url(path)));
        EXPECT_EQ(request->result(), Result::ConnectionError) << path;
        EXPECT_EQ(request->error(), "The response is longer than 1000 bytes.") << path;
    }
    // The limit is static and would otherwise hold for later requests too. With the default back,
    // the same 5000 bytes get through.
    Engine::WebTransfers::ResetForTests();
    EXPECT_EQ(Engine::WebTransfers::MaxResponseBytes(), Engine::WebTransfers::kDefaultMaxResponseBytes);
    EXPECT_EQ(Run(WebRequest::Get(m_Server->Url("/big")))->Data().size(), 5000u);
}

TEST_F(WebRequestTest, AServerClosingMidBodyIsAConnectionError) {
    Testing::ScriptedServer server({[](Testing::ServerPeer& peer) {
        // The head promises 1000 bytes, but only ten follow before the connection closes. A short
        // body must not pass for a complete one, even under status 200.
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n0123456789";
        peer.Write(std::span(reinterpret_cast<const std::uint8_t*>(head.data()), head.size()));
        peer.Close();
    }});
    auto request = Run(WebRequest::Get("http://" + server.Address() + "/"));
    EXPECT_EQ(request->result(), Result::ConnectionError);
    EXPECT_EQ(server.Finish(), "");
}

TEST_F(WebRequestTest, AnEndlessHeadEndsTheTransfer) {
    Testing::ScriptedServer server({[](Testing::ServerPeer& peer) {
        const std::string status = "HTTP/1.1 200 OK\r\n";
        peer.Write(std::span(reinterpret_cast<const std::uint8_t*>(status.data()), status.size()));
        // Each line has 1012 bytes, so all 65536 of them come to about 66 MB. The empty line that
        // would end the head is never sent.
        const std::string line = "X-Filler: " + std::string(1000, 'f') + "\r\n";
        // Far more than any client keeps; the client gives up long before, and the writes then fail.
        for (int i = 0; i < 64 * 1024; ++i) {
            peer.Write(std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()));
        }
    }});
    auto request = Run(WebRequest::Get("http://" + server.Address() + "/"));
    EXPECT_EQ(request->result(), Result::ConnectionError);
    // The status line did arrive, so the code is 200 although the transfer failed. A code other
    // than zero is therefore no sign of success; the result has to be checked.
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_FALSE(request->error().empty());
    // The script is expected to be cut off while writing, so the server is stopped without
    // checking how the script ended.
    server.Stop();
}

TEST_F(WebRequestTest, TextureDownloadsDecodeOrFailAsDataProcessing) {
    auto png = Run(WebRequest::GetTexture(m_Server->Url("/image.png")));
    ASSERT_EQ(png->result(), Result::Success);
    ASSERT_NE(png->Texture(), nullptr);
    EXPECT_EQ(png->Texture()->width(), 3);
    EXPECT_EQ(png->Texture()->height(), 2);
    // PNG is lossless, so the pixels must match exactly. JPEG is not, and for it only the
    // dimensions and the byte count are compared.
    EXPECT_EQ(png->Texture()->Pixels(), Testing::PatternPixels(3, 2));

    auto jpeg = Run(WebRequest::GetTexture(m_Server->Url("/image.jpg")));
    ASSERT_EQ(jpeg->result(), Result::Success);
    EXPECT_EQ(jpeg->Texture()->width(), 8);
    EXPECT_EQ(jpeg->Texture()->Pixels().size(), 8u * 8u * 4u);

    for (const char* path : {"/corrupt.png", "/text"}) {
        auto bad = Run(WebRequest::GetTexture(m_Server->Url(path)));
        // The transfer itself succeeded, hence the 200; what failed is turning the body into a
        // picture. "/text" shows the same for a sound body that is no image.
        EXPECT_EQ(bad->result(), Result::DataProcessingError) << path;
        EXPECT_EQ(bad->responseCode(), 200);
        EXPECT_EQ(bad->Texture(), nullptr);
        EXPECT_THAT(bad->error(), testing::StartsWith("Image could not be decoded"));
    }
}

TEST_F(WebRequestTest, ASelfSignedHttpsServerIsRefused) {
    auto tls = LocalHttpServer::WithSelfSignedCertificate([](httplib::Server& server, LocalHttpServer&) {
        server.Get("/", [](const httplib::Request&, httplib::Response& response) { response.set_content("x", "a/b"); });
    });
    auto request = Run(WebRequest::Get(tls->Url("/")));
    EXPECT_EQ(request->result(), Result::ConnectionError);
    // The connection is given up over the certificate, before any HTTP response, so there is no
    // status to report.
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_THAT(request->error(), testing::HasSubstr("certificate"));
}

TEST_F(WebRequestTest, TransfersFinishOnlyInTheWebStep) {
    auto request = WebRequest::Get(m_Server->Url("/text"));
    request->SendWebRequest();
    EXPECT_EQ(Engine::WebTransfers::InFlightCount(), 1);
    // Leaves a local transfer time to run without any frame. The request must still not be done,
    // so callers never see its state change in the middle of a frame's other work.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(request->isDone());
    EXPECT_TRUE(Testing::RunFramesUntil([&] { return request->isDone(); }));
    EXPECT_EQ(Engine::WebTransfers::InFlightCount(), 0);
}

TEST_F(WebRequestTest, ARefusedUrlEndsInTheNextWebStepOrWithItsRequest) {
    auto refused = WebRequest::Get("http://[::1/");
    auto dropped = WebRequest::Get("http://nothing-here.invalid/");
    refused->SendWebRequest();
    dropped->SendWebRequest();
    // Even a URL that cannot be parsed does not fail inside the send. It counts as in flight until
    // the web step, so callers handle failures in one place.
    EXPECT_FALSE(refused->isDone());
    EXPECT_EQ(Engine::WebTransfers::InFlightCount(), 2);
    // This drops the last reference, and the count must fall at once, without waiting for a frame.
    dropped.reset();
    EXPECT_EQ(Engine::WebTransfers::InFlightCount(), 1);

    Engine::PlayerLoop::RunFrame(0.0625f);
    EXPECT_EQ(refused->result(), Result::ConnectionError);
    EXPECT_EQ(Engine::WebTransfers::InFlightCount(), 0);
}

TEST_F(WebRequestTest, DestroyingARequestInFlightAbandonsIt) {
    auto request = WebRequest::Get(m_Server->Url("/stall"));
    request->SendWebRequest();
    // One frame before the reset gives the transfer a chance to get under way, so that it is
    // dropped while the server is still holding its answer back.
    Engine::PlayerLoop::RunFrame(0.0625f);
    request.reset();
    EXPECT_EQ(Engine::WebTransfers::InFlightCount(), 0);
    // A further frame after the request is gone shows that the web step no longer reaches for it.
    Engine::PlayerLoop::RunFrame(0.0625f);
}

TEST_F(WebRequestTest, ATextureDownloadDecodesAwayFromTheFrameAndMayBeDroppedMeanwhile) {
    auto kept = WebRequest::GetTexture(m_Server->Url("/large.png"));
    auto dropped = WebRequest::GetTexture(m_Server->Url("/large.png"));
    kept->SendWebRequest();
    dropped->SendWebRequest();
    // The body is there once the transfer has ended; the picture comes from the decode after it.
    EXPECT_TRUE(Testing::RunFramesUntil([&] { return !dropped->Data().empty(); }));
    dropped.reset();
    EXPECT_TRUE(Testing::RunFramesUntil([&] { return kept->isDone(); }));
    ASSERT_EQ(kept->result(), Result::Success);
    EXPECT_EQ(kept->Texture()->width(), 1024);
    EXPECT_EQ(kept->Texture()->Pixels(), Testing::PatternPixels(1024, 1024));
    EXPECT_EQ(Engine::WebTransfers::InFlightCount(), 0);
}

// Takes the pointer by value: the coroutine keeps its own copy, so the request lives on while the
// task is suspended, even if the caller holds no reference.
Engine::Task<std::string> AwaitText(std::shared_ptr<WebRequest> request) {
    request->SendWebRequest();
    auto done = co_await Engine::WaitForWebRequestAsync(request);
    co_return done->Text();
}

class Downloader final : public Engine::MonoBehaviour {
    ENGINE_OBJECT(Downloader)
public:
    // Like the task above, the routine owns its request across the yield. The text is filled in
    // only after the wait is over, so a text that is not empty tells the test that the routine got
    // to its end.
    Engine::Routine Fetch(std::shared_ptr<WebRequest> request) {
        request->SendWebRequest();
        co_yield Engine::WaitForWebRequest(request);
        text = request->Text();
    }
    std::string text;
};

ENGINE_DEFINE_TYPE(Downloader, Engine::Type::Class<Downloader>("Tests", "Downloader").Base<Engine::MonoBehaviour>())

TEST_F(WebRequestTest, TasksAwaitAndRoutinesYieldARequest) {
    auto task = AwaitText(WebRequest::Get(m_Server->Url("/text")));
    auto* downloader = Engine::GameObject::Create("downloader")->AddComponent<Downloader>();
    downloader->StartCoroutine(downloader->Fetch(WebRequest::Get(m_Server->Url("/redirect"))));
    // Both waits are served by the same frames, so neither form of waiting may block the loop for
    // the other.
    EXPECT_TRUE(Testing::RunFramesUntil([&] { return task.IsCompleted() && !downloader->text.empty(); }));
    EXPECT_EQ(task.Result(), "hello");
    EXPECT_EQ(downloader->text, "hello");

    // This request was never sent, so nothing would ever complete it. Waiting for it throws at the
    // first step instead of hanging; await_ready is called directly, so no coroutine is needed to
    // see that.
    EXPECT_THROW(Engine::WaitForWebRequestAsync(WebRequest::Get("http://127.0.0.1/")).await_ready(),
                 Engine::InvalidOperationException);
}

} // namespace
