/*
 * Drives the static request functions of HttpUtil, and the WebRequestResult callback, against an
 * HTTP server run by the test itself. Requests make progress as frames are pumped, so a test
 * starts a request, checks what must hold at once, pumps frames until a condition comes true and
 * then checks callbacks, hooks, console lines and what the server received. The in-flight URL
 * lists and the OnGetFailed and OnPostFailed hooks are static state shared by all requests, which
 * is why the tests run on a fixture. Some requests report failure through a hook and others
 * straight to their callback, and much of the code pins down which does which.
 */
#include "corvane/utils/network/webhttp/HttpUtil.h"

#include "corvane/utils/network/webhttp/HttpMgr.h"
#include "corvane/utils/network/webhttp/WebRequestResult.h"
#include "engine/base/Console.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/web/WebTransfers.h"
#include "support/FramePump.h"
#include "support/LocalHttpServer.h"
#include "support/ScriptedServer.h"
#include "support/StaticsFixture.h"
#include "support/TestImages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using Corvane::Utils::Network::HttpMgr;
using Corvane::Utils::Network::HttpUtil;
using Corvane::Utils::Network::IWebRequestCallback;
using Corvane::Utils::Network::WebRequestResult;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Testing::LocalHttpServer;
using StringTable = HttpUtil::StringTable;

// What a callback heard.
class Heard final : public IWebRequestCallback {
public:
    // The counter goes up before the optional throw, so a test can still count an outcome whose
    // callback threw.
    void OnSuccess(std::vector<std::uint8_t> msg) override {
        body = std::string(msg.begin(), msg.end());
        // Samples the in-flight list from inside the callback, which shows whether the request's
        // own entry is still there at that moment.
        gettingDuringCallback = HttpUtil::m_GettingUrl.size();
        ++successes;
        if (throws) {
            throw std::runtime_error("callback failed");
        }
    }
    void OnFail(int c, std::string msg) override {
        code = c;
        error = std::move(msg);
        ++failures;
        if (throws) {
            throw std::runtime_error("callback failed");
        }
    }
    bool Heard1() const { return successes + failures > 0; }

    std::string body;
    // Starts at -1 because 0 is a code that callbacks do receive, for requests that got no HTTP
    // answer.
    int code = -1;
    std::string error;
    int successes = 0;
    int failures = 0;
    bool throws = false;
    std::size_t gettingDuringCallback = 0;
};

// The arguments of one OnPostFailed call, kept so that they can be checked after the frame that
// raised it. Headers and callback stay shared pointers, so comparing them tests for the same
// object, not for equal contents.
struct PostFailure {
    std::string url;
    std::string body;
    HttpUtil::HeaderTable headers;
    HttpUtil::Callback callback;
    int code;
    std::string error;
};

struct GetFailure {
    std::string url;
    HttpUtil::HeaderTable headers;
    HttpUtil::Callback callback;
    int code;
    std::string error;
};

// A serialisable type for PostJson. The order in JsonFields is the order in the output:
// Record{"a", "b"} is sent as {"name":"a","value":"b"}.
struct Record {
    std::string name;
    std::string value;
    static constexpr auto JsonFields() {
        return std::tuple{Corvane::Utils::JsonField{"name", &Record::name},
                          Corvane::Utils::JsonField{"value", &Record::value}};
    }
};

// Gives each test its own server and console capture. The tests plant the word "secret" in URLs
// and "payload" in bodies, and TearDown searches the whole log for both, so a leak fails whichever
// test caused it.
class HttpUtilTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        m_Server = std::make_unique<LocalHttpServer>(&HttpUtilTest::Routes);
    }
    void TearDown() override {
        StaticsFixture::TearDown();
        // The server goes before the console is read, so lines logged up to this point are
        // searched as well.
        m_Server.reset();
        // Whatever a test did, no line it logged shows a query or a body.
        for (const std::string& line : m_Console.Texts()) {
            EXPECT_THAT(line, Not(HasSubstr("secret"))) << line;
            EXPECT_THAT(line, Not(HasSubstr("payload"))) << line;
        }
    }

    // Handlers hold self by reference, so it must outlive the server. The stall and image routes
    // do not record their requests, so counts taken from Requests() leave those out.
    static void Routes(httplib::Server& server, LocalHttpServer& self) {
        server.Get("/text", [&self](const httplib::Request& request, httplib::Response& response) {
            self.Record(request);
            response.set_content("hello", "text/plain");
        });
        // Answers with whatever status the path names: /status/500 gives a 500. The body is there
        // to show that a failure reports the status line instead of it.
        server.Get("/status/(\\d+)", [&self](const httplib::Request& request, httplib::Response& response) {
            self.Record(request);
            response.status = std::stoi(request.matches[1]);
            response.set_content("status body", "text/plain");
        });
        server.Post("/echo", [&self](const httplib::Request& request, httplib::Response& response) {
            self.Record(request);
            // 201 rather than 200, so that a test can tell the server's own status from the one a
            // successful result reports.
            response.status = 201;
            response.set_content(request.body, "application/octet-stream");
        });
        server.Post("/missing", [&self](const httplib::Request& request, httplib::Response& response) {
            self.Record(request);
            response.status = 404;
        });
        server.Get("/stall", [&self](const httplib::Request&, httplib::Response& response) {
            // Holds the answer back far longer than the short timeout used against this route, yet
            // lets go early when the server stops, so teardown need not sit out the ten seconds.
            self.WaitUntilStopping(std::chrono::seconds(10));
            response.set_content("late", "text/plain");
        });
        server.Post("/stall", [&self](const httplib::Request&, httplib::Response& response) {
            self.WaitUntilStopping(std::chrono::seconds(10));
            response.set_content("late", "text/plain");
        });
        server.Get("/image.png", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(Testing::EncodePng(4, 3, Testing::PatternPixels(4, 3)), "image/png");
        });
        server.Get("/garbage.png", [](const httplib::Request&, httplib::Response& response) {
            // A 200 answer labelled as PNG whose bytes do not decode. The text begins with
            // "payload", so a decoding error that quoted the body would fail the check in
            // TearDown.
            response.set_content("payload that is no picture", "image/png");
        });
    }

    // A URL on a port where nothing listens, for failures without any HTTP status. Its query
    // carries "secret", so the failure path is covered by the log check too.
    std::string ClosedUrl() const {
        return "http://127.0.0.1:" + std::to_string(Testing::ScriptedServer::UnusedPort()) + "/x?token=secret";
    }

    static bool RunUntil(const std::function<bool()>& done) { return Testing::RunFramesUntil(done); }

    Engine::ConsoleCapture m_Console;
    std::unique_ptr<LocalHttpServer> m_Server;
};

TEST_F(HttpUtilTest, BuildUrlGluesPairsInKeyOrder) {
    // The pairs are given as b, a and come out as a, b. No question mark is added, so the caller's
    // URL has to end in one.
    EXPECT_EQ(HttpUtil::BuildUrl("http://h/p?", StringTable{{"b", "2"}, {"a", "1"}}), "http://h/p?a=1&b=2");
    EXPECT_EQ(HttpUtil::BuildUrl("http://h/p?", std::nullopt), "http://h/p?");
    EXPECT_EQ(HttpUtil::BuildUrl("http://h/p?", StringTable{}), "http://h/p?");
    // A null value is written as an empty one, and without the question mark the key runs straight
    // into the path: "p" and "a=" become "pa=".
    EXPECT_EQ(HttpUtil::BuildUrl("http://h/p", StringTable{{"a", nullptr}}), "http://h/pa=");
}

TEST_F(HttpUtilTest, UrlsAreLoggedWithoutCredentialsQueryOrFragment) {
    EXPECT_EQ(HttpUtil::UrlForLog("http://h:1/p?token=secret"), "http://h:1/p");
    EXPECT_EQ(HttpUtil::UrlForLog("https://user:secret@h/p/q#f"), "https://h/p/q");
    // An @ after the first slash of the path belongs to the path, so it must not be taken for the
    // end of credentials.
    EXPECT_EQ(HttpUtil::UrlForLog("http://h/p/a@b"), "http://h/p/a@b");
    // Text without a scheme comes back as it is.
    EXPECT_EQ(HttpUtil::UrlForLog("h/p"), "h/p");
}

TEST_F(HttpUtilTest, GetCallsBackWithTheBodyAndTracksTheUrlUntilThen) {
    auto first = std::make_shared<Heard>();
    auto second = std::make_shared<Heard>();
    const std::string url = m_Server->Url("/text?token=secret");
    HttpUtil::Get(url, first);
    HttpUtil::Get(url, second);
    EXPECT_TRUE(HttpUtil::InGetting());
    // Entries are added during the call, before any frame runs. The list keeps duplicates, one
    // entry per request, so finishing one of two equal requests must not remove both.
    EXPECT_THAT(HttpUtil::m_GettingUrl, ElementsAre(url, url));
    EXPECT_TRUE(RunUntil([&] { return first->Heard1() && second->Heard1(); }));
    EXPECT_EQ(first->body, "hello");
    // Each request's own entry is there while it is told; the one told first sees the other's too.
    EXPECT_THAT((std::vector{first->gettingDuringCallback, second->gettingDuringCallback}),
                testing::UnorderedElementsAre(1u, 2u));
    EXPECT_FALSE(HttpUtil::InGetting());
    const auto info = m_Console.Texts(Engine::LogType::Log);
    EXPECT_THAT(info, Contains("HttpUtil =>  Get Start Request url:" + m_Server->Url("/text")));
    // Response is the length of the body, 5 for "hello", so the log shows the size but not the
    // content.
    EXPECT_THAT(info,
                Contains(testing::MatchesRegex("HttpUtil => Get Request success, useTime = [0-9.]+, Response=5")));
}

TEST_F(HttpUtilTest, AQueryGluedWithoutQuestionMarkStaysOutOfTheLog) {
    auto heard = std::make_shared<Heard>();
    // The URL becomes "/texttoken=secret", where no question mark shows the query's start. Cutting
    // the finished URL could not hide the token, so the logged URL has to be the one from before
    // the pairs were added.
    HttpUtil::Get(m_Server->Url("/text"), heard, StringTable{{"token", "secret"}});
    // Waits on the list and not on the callback: no hook is set, so this failed Get is only logged
    // and the callback would never be told.
    EXPECT_TRUE(RunUntil([&] { return !HttpUtil::InGetting(); }));
    EXPECT_TRUE(m_Console.Contains("HttpUtil =>  Get Start Request url:" + m_Server->Url("/text")));
    ASSERT_EQ(m_Server->Requests().size(), 0u); // "/texttoken=secret" matches no route
}

TEST_F(HttpUtilTest, FailedGetsGoToTheHookOrToTheCallback) {
    std::vector<GetFailure> hooked;
    auto heard = std::make_shared<Heard>();
    const std::string closed = ClosedUrl();

    HttpUtil::Get(closed, heard); // no hook: only logged
    EXPECT_TRUE(RunUntil([&] { return !HttpUtil::InGetting(); }));
    EXPECT_FALSE(heard->Heard1());
    EXPECT_THAT(m_Console.Texts(Engine::LogType::Warning),
                Contains(testing::StartsWith("HttpUtil => Get Request fail, useTime = ")));

    auto headers = std::make_shared<StringTable>(StringTable{{"X-A", "1"}});
    HttpUtil::OnGetFailed = [&](std::string url, HttpUtil::HeaderTable h, HttpUtil::Callback cb, int code,
                                std::string error) {
        hooked.push_back({url, h, cb, code, error});
    };
    HttpUtil::Get(m_Server->Url("/status/500"), heard, headers);
    EXPECT_TRUE(RunUntil([&] { return hooked.size() == 1; }));
    EXPECT_EQ(hooked[0].url, m_Server->Url("/status/500"));
    // The hook is given the caller's own table and callback, which lets it send the same request
    // again.
    EXPECT_EQ(hooked[0].headers, headers);
    EXPECT_EQ(hooked[0].callback, heard);
    EXPECT_EQ(hooked[0].code, 500);
    EXPECT_EQ(hooked[0].error, "HTTP/1.1 500 Internal Server Error");
    EXPECT_FALSE(heard->Heard1());

    // GetConfig reports to its callback even though OnGetFailed is still set. The host cannot be
    // resolved, so the code is 0.
    HttpUtil::GetConfig("http://nothing-here.invalid/config", heard);
    EXPECT_TRUE(RunUntil([&] { return heard->Heard1(); }));
    EXPECT_EQ(heard->code, 0);
    EXPECT_EQ(heard->error, "Could not resolve host: nothing-here.invalid");
    EXPECT_TRUE(
        m_Console.Contains("HttpUtil => Get Request fail, useTime = 0.015625, url=http://nothing-here.invalid/config, "
                           "error=Could not resolve host: nothing-here.invalid"));
}

TEST_F(HttpUtilTest, ARefusedUrlFailsInALaterFrameSoAHookMaySendItAgain) {
    auto heard = std::make_shared<Heard>();
    int retries = 0;
    HttpUtil::OnGetFailed = [&](std::string url, HttpUtil::HeaderTable h, HttpUtil::Callback cb, int, std::string) {
        // The first and second failures send the request again and the third does not, so retries
        // ends at 3. If failures were raised inside Get, this would recurse into the hook.
        if (++retries < 3) {
            HttpUtil::Get(url, cb, h);
        }
    };
    // Three kinds of bad URL: a host that does not resolve, an unclosed IPv6 bracket and text that
    // is no URL. None may be reported before the call returns.
    HttpUtil::Get("http://nothing-here.invalid/x", heard);
    HttpUtil::GetConfig("http://[::1/", heard);
    HttpUtil::Post2("not a url at all", "x", heard);
    EXPECT_EQ(retries, 0);
    EXPECT_EQ(heard->failures, 0);

    Engine::PlayerLoop::RunFrame(0.0625f);
    EXPECT_EQ(retries, 1); // each time sent again is heard of a frame later, not inside the hook
    // These two come from GetConfig and Post2, which go straight to the callback. The Get went to
    // the hook instead, so the count stays at 2 through its retries.
    EXPECT_EQ(heard->failures, 2);
    EXPECT_TRUE(RunUntil([&] { return retries == 3 && !HttpUtil::InGetting(); }));
    EXPECT_EQ(heard->failures, 2);
}

// Assigning nullptr destroys the function held in the static while its body is still running.
// Reading the captured note afterwards is valid only if the caller runs a function object that
// outlives the static's value, such as a copy. The 64 characters are too long for the usual
// small-string buffer, so a stale read would touch freed memory.
TEST_F(HttpUtilTest, AHookMayUnsetItselfWhileItRuns) {
    std::vector<std::string> heard;
    const std::string note(64, 'n'); // held on the heap by the hook itself
    HttpUtil::OnGetFailed = [&heard, note](std::string, HttpUtil::HeaderTable, HttpUtil::Callback, int, std::string) {
        HttpUtil::OnGetFailed = nullptr;
        heard.push_back(note);
    };
    HttpUtil::OnPostFailed = [&heard, note](std::string, std::string, HttpUtil::HeaderTable, HttpUtil::Callback, int,
                                            std::string) {
        HttpUtil::OnPostFailed = nullptr;
        heard.push_back(note);
    };
    HttpUtil::Get(ClosedUrl(), nullptr);
    HttpUtil::Post(ClosedUrl(), "x", nullptr);
    EXPECT_TRUE(RunUntil([&] { return !HttpUtil::InGetting() && !HttpUtil::InPosting(); }));
    EXPECT_THAT(heard, ElementsAre(note, note));
}

TEST_F(HttpUtilTest, AStallingServerTimesOutWithCodeZero) {
    auto heard = std::make_shared<Heard>();
    HttpUtil::GetConfig(m_Server->Url("/stall"), heard, nullptr, 1);
    EXPECT_TRUE(RunUntil([&] { return heard->Heard1(); }));
    EXPECT_EQ(heard->code, 0);
    // The first letter is left out so that both "Timed out" and "timed out" match.
    EXPECT_THAT(heard->error, HasSubstr("imed out"));
}

TEST_F(HttpUtilTest, HeadersMergeAndEmptyOnesAreSkipped) {
    auto headers = std::make_shared<StringTable>(StringTable{{"X-Keep", "1"}, {"X-Empty", ""}, {"X-Null", nullptr}});
    // A string body is sent unchanged, not encoded as a JSON string. That lets the three bodies
    // serve as keys further down.
    HttpUtil::PostJson(m_Server->Url("/echo"), std::string(R"({"a":1})"), nullptr, headers);
    auto own = std::make_shared<StringTable>(StringTable{{"Content-Type", "text/plain"}});
    HttpUtil::PostJson(m_Server->Url("/echo"), std::string("x"), nullptr, own);
    HttpUtil::PostJson(m_Server->Url("/echo"), std::string("y"), nullptr);
    // The server records a request before it answers, so three recorded requests do not yet mean
    // three finished ones. Both conditions are needed.
    EXPECT_TRUE(RunUntil([&] { return m_Server->Requests().size() == 3 && !HttpUtil::InPosting(); }));

    // The caller's own table gained the JSON pair.
    EXPECT_EQ(headers->at("Content-Type").Value(), "application/json");
    EXPECT_EQ(headers->at("charset").Value(), "utf-8");
    EXPECT_EQ(own->at("Content-Type").Value(), "text/plain");
    // One error each for X-Empty and X-Null. The request itself still goes out with the remaining
    // headers.
    EXPECT_EQ(m_Console.Texts(Engine::LogType::Error),
              (std::vector<std::string>{"Can not set null header！", "Can not set null header！"}));

    // The three posts run at the same time and may arrive in any order, so they are told apart by
    // body.
    std::map<std::string, httplib::Headers> byBody;
    for (const auto& received : m_Server->Requests()) {
        byBody[received.body] = received.headers;
    }
    const auto header = [&](const std::string& body, const std::string& name) {
        const auto found = byBody[body].find(name);
        return found == byBody[body].end() ? std::string("<none>") : found->second;
    };
    EXPECT_EQ(header(R"({"a":1})", "X-Keep"), "1");
    EXPECT_EQ(header(R"({"a":1})", "X-Empty"), "<none>");
    EXPECT_EQ(header(R"({"a":1})", "X-Null"), "<none>");
    EXPECT_EQ(header("x", "Content-Type"), "text/plain");
    EXPECT_EQ(header("x", "charset"), "utf-8");
    EXPECT_EQ(header("y", "Content-Type"), "application/json");
    EXPECT_EQ(header("y", "charset"), "utf-8");
}

TEST_F(HttpUtilTest, AHeaderARequestCannotCarryIsSkippedWithAnError) {
    auto heard = std::make_shared<Heard>();
    // The line break in X-Bad would end that header and start a second one, X-Injected, if it were
    // written as given. The name with a space is no valid HTTP token.
    auto headers =
        std::make_shared<StringTable>(StringTable{{"X-Good", "1"}, {"X-Bad", "a\r\nX-Injected: 1"}, {"Bad Name", "1"}});
    HttpUtil::GetConfig(m_Server->Url("/text"), heard, headers);
    EXPECT_TRUE(RunUntil([&] { return heard->Heard1(); }));
    EXPECT_EQ(heard->body, "hello");
    EXPECT_FALSE(HttpUtil::InGetting());
    ASSERT_EQ(m_Server->Requests().size(), 1u);
    const httplib::Headers received = m_Server->Requests()[0].headers;
    EXPECT_EQ(received.count("X-Good"), 1u);
    EXPECT_EQ(received.count("X-Injected"), 0u);
    EXPECT_EQ(received.count("Bad Name"), 0u);
    // Bad Name comes first although it is listed last, because the table is walked in key order.
    EXPECT_EQ(m_Console.Texts(Engine::LogType::Error),
              (std::vector<std::string>{
                  "Can not set header Bad Name: A request header name must be a non-empty HTTP token.",
                  "Can not set header X-Bad: A request header value cannot hold a line break or a NUL."}));
}

TEST_F(HttpUtilTest, TheSharedJsonPairIsNeverHandedOut) {
    std::vector<PostFailure> hooked;
    HttpUtil::OnPostFailed = [&](std::string url, std::string body, HttpUtil::HeaderTable h, HttpUtil::Callback cb,
                                 int code, std::string error) {
        // No table was passed to PostJson, yet the hook gets one and may change it. The change
        // must not reach later requests, so the default JSON pair has to be handed over as a copy.
        h->insert_or_assign("X-Changed", "1");
        hooked.push_back({url, body, h, cb, code, error});
    };
    HttpUtil::PostJson(m_Server->Url("/missing"), std::string("{}"), nullptr);
    EXPECT_TRUE(RunUntil([&] { return hooked.size() == 1; }));
    HttpUtil::PostJson(m_Server->Url("/echo"), std::string("{}"), nullptr);
    EXPECT_TRUE(RunUntil([&] { return m_Server->Requests().size() == 2 && !HttpUtil::InPosting(); }));
    // Index 1 is the second request, because the first had already failed before it was sent.
    EXPECT_EQ(m_Server->Requests()[1].headers.count("X-Changed"), 0u);
}

TEST_F(HttpUtilTest, PostsCarryTheirBodyOrNone) {
    auto heard = std::make_shared<WebRequestResult>(nullptr, nullptr);
    HttpUtil::Post(m_Server->Url("/echo"), std::string("payload=1"), heard);
    HttpUtil::Post(m_Server->Url("/echo"), std::string(), nullptr);
    Engine::WebForm form;
    form.AddField("f", "v");
    // Form values are text, so the number 3 is sent as "3", while the object table below keeps its
    // 1 a JSON number.
    form.AddField("n", 3);
    HttpUtil::Post(m_Server->Url("/echo"), form, nullptr);
    HttpUtil::Post(m_Server->Url("/echo"), HttpUtil::ObjectTable{{"k", 1}, {"l", "t"}}, nullptr);
    HttpUtil::PostJson(m_Server->Url("/echo"), Record{"a", "b"}, nullptr);
    EXPECT_TRUE(RunUntil([&] { return m_Server->Requests().size() == 5 && !HttpUtil::InPosting(); }));

    std::vector<std::string> bodies;
    for (const auto& received : m_Server->Requests()) {
        bodies.push_back(received.body);
    }
    EXPECT_THAT(bodies, testing::UnorderedElementsAre("payload=1", "", R"({"f":"v","n":"3"})", R"({"k":1,"l":"t"})",
                                                      R"({"name":"a","value":"b"})"));
    EXPECT_TRUE(heard->isDone());
    EXPECT_TRUE(heard->success());
    // OnSuccess carries only the bytes and no status, so a success is recorded as 200 whatever 2xx
    // code came.
    EXPECT_EQ(heard->httpCode(), 200); // the server said 201
    const auto info = m_Console.Texts(Engine::LogType::Log);
    // 9 is the length of "payload=1", and the body itself stays out of the log.
    EXPECT_THAT(info, Contains("HttpUtil => Post Request success, Response=9"));
    EXPECT_THAT(info, Contains("WebRequestResult => OnSuccess, content=9"));
}

TEST_F(HttpUtilTest, FailedPostsGoToTheHookOrTheCallbackAndPost2IsNotTracked) {
    std::vector<PostFailure> hooked;
    HttpUtil::OnPostFailed = [&](std::string url, std::string body, HttpUtil::HeaderTable h, HttpUtil::Callback cb,
                                 int code, std::string error) {
        hooked.push_back({url, body, h, cb, code, error});
    };
    auto heard = std::make_shared<Heard>();
    auto headers = std::make_shared<StringTable>(StringTable{{"X-A", "1"}});
    const std::string url = m_Server->Url("/missing?token=secret");

    // Post2 never enters the in-flight list and skips OnPostFailed even though it is set: its
    // failure goes to the callback.
    HttpUtil::Post2(url, "payload", heard, headers);
    EXPECT_FALSE(HttpUtil::InPosting());
    EXPECT_TRUE(RunUntil([&] { return heard->Heard1(); }));
    EXPECT_EQ(heard->code, 404);
    EXPECT_EQ(heard->error, "HTTP/1.1 404 Not Found");
    EXPECT_TRUE(hooked.empty());

    HttpUtil::Post(url, "payload", heard, headers);
    // The list holds the full URL with its query, while the log lines use the shortened form.
    EXPECT_THAT(HttpUtil::m_PosingUrl, ElementsAre(url));
    EXPECT_TRUE(RunUntil([&] { return hooked.size() == 1; }));
    EXPECT_FALSE(HttpUtil::InPosting());
    EXPECT_EQ(hooked[0].url, url);
    EXPECT_EQ(hooked[0].body, "payload");
    EXPECT_EQ(hooked[0].headers, headers);
    EXPECT_EQ(hooked[0].callback, heard);
    EXPECT_EQ(hooked[0].code, 404);
    // Still 1, from Post2: with a hook set, the failed Post did not tell the callback.
    EXPECT_EQ(heard->failures, 1);
    EXPECT_EQ(m_Server->Requests()[1].headers.find("X-A")->second, "1");
    // The warning names the kind of failure, ProtocolError for an HTTP error status and
    // ConnectionError when no connection was made, while callback and hook get the status line.
    EXPECT_THAT(m_Console.Texts(Engine::LogType::Warning),
                Contains("HttpUtil => Post Request fail, url=" + m_Server->Url("/missing") + ", error=ProtocolError"));

    const std::string closed = ClosedUrl();
    HttpUtil::Post2(closed, "payload", heard);
    EXPECT_TRUE(RunUntil([&] { return heard->failures == 2; }));
    EXPECT_EQ(heard->code, 0);
    EXPECT_TRUE(m_Console.Contains("HttpUtil => Post Request fail, url=" + HttpUtil::UrlForLog(closed) +
                                   ", error=ConnectionError"));
}

// Three throws on three paths: a Get callback, a Post callback and the hook for a failed Post. An
// entry left behind by any of them would keep InGetting or InPosting true for good.
TEST_F(HttpUtilTest, AThrowingCallbackOrHookStillLeavesTheInFlightLists) {
    auto heard = std::make_shared<Heard>();
    heard->throws = true;
    HttpUtil::OnPostFailed = [](std::string, std::string, HttpUtil::HeaderTable, HttpUtil::Callback, int, std::string) {
        throw std::runtime_error("hook failed");
    };
    HttpUtil::Get(m_Server->Url("/text"), heard);
    HttpUtil::Post(m_Server->Url("/echo"), "x", heard);
    HttpUtil::Post(m_Server->Url("/missing"), "x", heard);
    EXPECT_TRUE(RunUntil([&] { return !HttpUtil::InGetting() && !HttpUtil::InPosting(); }));
    EXPECT_EQ(heard->successes, 2);
    EXPECT_EQ(m_Console.Texts(Engine::LogType::Error).size(), 3u); // each failure reached the console
}

TEST_F(HttpUtilTest, HttpMgrHostsTheRoutinesAndTakesThemAlongWhenDestroyed) {
    auto heard = std::make_shared<Heard>();
    // The stalling route keeps this post in flight, so there is a transfer to lose when its host
    // is destroyed.
    HttpUtil::Post(m_Server->Url("/stall"), "x", heard);
    HttpMgr* host = HttpMgr::instance();
    EXPECT_EQ(host->GetGameObject()->Name(), "HttpMgr");
    EXPECT_TRUE(HttpUtil::InPosting());
    Engine::PlayerLoop::RunFrame(0.0625f);
    Engine::SceneManager::LoadScene("next");
    // The host and its running transfer survive a scene change.
    EXPECT_EQ(HttpMgr::instance(), host);
    EXPECT_EQ(Engine::WebTransfers::InFlightCount(), 1);

    // The destruction is given a frame to take effect. It must then empty the list and end the
    // transfer without telling the callback, and the next post has to work through a new host.
    Engine::Object::Destroy(host->GetGameObject());
    Engine::PlayerLoop::RunFrame(0.0625f);
    EXPECT_FALSE(HttpUtil::InPosting());
    EXPECT_EQ(Engine::WebTransfers::InFlightCount(), 0);
    EXPECT_FALSE(heard->Heard1());

    HttpUtil::Post(m_Server->Url("/echo"), "x", heard);
    EXPECT_NE(HttpMgr::instance(), nullptr);
    EXPECT_TRUE(RunUntil([&] { return heard->Heard1(); }));
    EXPECT_EQ(heard->body, "x");
}

TEST_F(HttpUtilTest, ImagesArriveAsTexturesOrAsFailures) {
    std::shared_ptr<Engine::Texture2D> texture;
    std::vector<std::pair<int, std::string>> failures;
    auto fall = [&](int code, std::string error) {
        failures.emplace_back(code, error);
        EXPECT_FALSE(m_Console.Contains("GetImage error:" + error)); // the warning comes after
    };
    HttpUtil::GetImage(m_Server->Url("/image.png?token=secret"),
                       [&](std::shared_ptr<Engine::Texture2D> t) { texture = std::move(t); });
    // The success handler is null here, and above the failure handler is left out, so each may be
    // missing when the other outcome occurs.
    HttpUtil::GetImage(m_Server->Url("/garbage.png"), nullptr, fall);
    HttpUtil::GetImage(m_Server->Url("/status/404"), nullptr, fall);
    // The downloads start at the end of the frame.
    EXPECT_EQ(Engine::WebTransfers::InFlightCount(), 0);
    Engine::PlayerLoop::RunFrame(0.0625f);
    EXPECT_EQ(Engine::WebTransfers::InFlightCount(), 3);
    EXPECT_TRUE(RunUntil([&] { return texture != nullptr && failures.size() == 2; }));
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->height(), 3);
    EXPECT_EQ(texture->Pixels(), Testing::PatternPixels(4, 3));

    // Pairs sort by code first, which puts the undecodable image (200) before the missing one
    // (404), whichever finished first.
    std::sort(failures.begin(), failures.end());
    // The download itself succeeded, so the failure keeps the HTTP code 200 and only the text
    // tells that decoding went wrong.
    EXPECT_EQ(failures[0].first, 200);
    EXPECT_THAT(failures[0].second, testing::StartsWith("Image could not be decoded"));
    EXPECT_EQ(failures[1], std::make_pair(404, std::string("HTTP/1.1 404 Not Found")));
    EXPECT_THAT(m_Console.Texts(Engine::LogType::Warning), Contains("GetImage error:HTTP/1.1 404 Not Found"));
}

TEST_F(HttpUtilTest, WebRequestResultRecordsBeforeItRaises) {
    std::vector<std::string> heard;
    // The completion lambda needs the result that is still being constructed, so it goes through
    // this pointer, which must be set before the first outcome is raised.
    WebRequestResult* self = nullptr;
    WebRequestResult result(
        [&](std::vector<std::uint8_t> msg) { heard.push_back("success " + std::to_string(msg.size())); },
        [&](int code, std::string msg) { heard.push_back(std::to_string(code) + " " + msg); },
        [&] { heard.push_back(self->isDone() ? "complete, done" : "complete, not done"); });
    self = &result;
    EXPECT_EQ(result.ToString(), "{Done=False, Success=False, RawData=, HttpCode=0, ErrMsg=}");
    result.OnSuccess({'p', 'a', 'y'});
    // The bytes show up as a placeholder, so printing a result does not reveal its content.
    EXPECT_EQ(result.ToString(), "{Done=True, Success=True, RawData=<bytes>, HttpCode=200, ErrMsg=}");
    // A second outcome replaces the first completely: the raw data is dropped, and success and
    // code are overwritten.
    result.OnFail(500, "x");
    EXPECT_EQ(result.ToString(), "{Done=True, Success=False, RawData=, HttpCode=500, ErrMsg=x}");
    EXPECT_FALSE(result.rawData().has_value());
    // Each outcome runs its own callback first and the completion callback after it, by which time
    // isDone() is already true.
    EXPECT_THAT(heard, ElementsAre("success 3", "complete, done", "500 x", "complete, done"));
    EXPECT_THAT(m_Console.Texts(Engine::LogType::Log), Contains("WebRequestResult => OnFail, errMsg=x"));
}

} // namespace
