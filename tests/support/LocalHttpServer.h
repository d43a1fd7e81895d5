#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <httplib.h>

namespace Testing {

// An HTTP server on 127.0.0.1 with a port the system picks, in the test process. Routes are set
// before it starts; it serves on its own thread until it is destroyed, or by itself stops once its
// lifetime bound has passed. Handlers that stall wait through WaitUntilStopping, which the server
// ends first when it stops, so stopping never waits for them long.
class LocalHttpServer {
public:
    // Handlers reach the server they serve through self, never through what its maker stores.
    using Routes = std::function<void(httplib::Server& server, LocalHttpServer& self)>;

    struct Received {
        std::string method;
        std::string path;
        std::string body;
        httplib::Headers headers;
    };

    explicit LocalHttpServer(const Routes& routes, std::chrono::seconds lifetime = std::chrono::seconds(60));
    // Serves https with a certificate of its own making, which nothing trusts.
    static std::unique_ptr<LocalHttpServer> WithSelfSignedCertificate(const Routes& routes);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int Port() const noexcept { return m_Port; }
    // "http://127.0.0.1:port" followed by path ("https://" for the self-signed server).
    std::string Url(std::string_view path) const;

    // For handlers: what the request carried, kept for the test to read.
    void Record(const httplib::Request& request);
    std::vector<Received> Requests() const;

    // For handlers: waits until the server stops or bound passes.
    void WaitUntilStopping(std::chrono::milliseconds bound);

private:
    LocalHttpServer(std::unique_ptr<httplib::Server> server, const Routes& routes, std::string scheme,
                    std::chrono::seconds lifetime);
    void Start(const Routes& routes, std::chrono::seconds lifetime);

    std::unique_ptr<httplib::Server> m_Server;
    std::string m_Scheme;
    int m_Port = 0;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Stopping;
    bool m_Stopped = false;
    std::vector<Received> m_Requests;
    std::thread m_Thread;
    std::thread m_Watchdog;
};

} // namespace Testing
