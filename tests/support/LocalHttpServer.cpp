/*
 * Runs an HTTP or HTTPS server inside the test process on two threads: one serves requests, the
 * other is a watchdog that makes the call to stop the server. Construction registers the routes,
 * binds the port and then starts both threads; destruction sets the stop flag, wakes the watchdog
 * and joins the two. One mutex guards the stop flag and the recorded requests, and one condition
 * variable wakes both the watchdog and stalled handlers.
 */
#include "support/LocalHttpServer.h"

#include <stdexcept>

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace Testing {
namespace {

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const noexcept { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
    void operator()(X509* certificate) const noexcept { X509_free(certificate); }
};

// A day-long certificate for 127.0.0.1, signed by its own key.
std::unique_ptr<X509, CertificateDeleter> SelfSigned(EVP_PKEY* key) {
    std::unique_ptr<X509, CertificateDeleter> certificate(X509_new());
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 24 * 60 * 60);
    X509_set_pubkey(certificate.get(), key);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // The same name as subject and issuer makes the certificate self-issued.
    X509_set_issuer_name(certificate.get(), name);
    // Signing comes last because the signature covers the fields set above.
    if (X509_sign(certificate.get(), key, EVP_sha256()) == 0) {
        throw std::runtime_error("the test certificate could not be signed");
    }
    return certificate;
}

} // namespace

LocalHttpServer::LocalHttpServer(const Routes& routes, std::chrono::seconds lifetime)
    : LocalHttpServer(std::make_unique<httplib::Server>(), routes, "http", lifetime) {}

LocalHttpServer::LocalHttpServer(std::unique_ptr<httplib::Server> server, const Routes& routes, std::string scheme,
                                 std::chrono::seconds lifetime)
    : m_Server(std::move(server)), m_Scheme(std::move(scheme)) {
    Start(routes, lifetime);
}

std::unique_ptr<LocalHttpServer> LocalHttpServer::WithSelfSignedCertificate(const Routes& routes) {
    std::unique_ptr<EVP_PKEY, KeyDeleter> key(EVP_EC_gen("P-256"));
    if (!key) {
        throw std::runtime_error("the test key could not be made");
    }
    auto certificate = SelfSigned(key.get());
    // The server keeps its own references to both.
    auto server = std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
    return std::unique_ptr<LocalHttpServer>(
        new LocalHttpServer(std::move(server), routes, "https", std::chrono::seconds(60)));
}

void LocalHttpServer::Start(const Routes& routes, std::chrono::seconds lifetime) {
    // m_Port is still 0 here, so routes may capture self but must leave Url() to the handlers,
    // which run after the bind.
    routes(*m_Server, *this);
    // Head and body go out in separate writes; without this the body waits for the client's delayed
    // acknowledgement of the head.
    m_Server->set_tcp_nodelay(true);
    m_Server->set_read_timeout(5, 0);
    m_Server->set_write_timeout(5, 0);
    m_Port = m_Server->bind_to_any_port("127.0.0.1");
    // No thread has started yet, so throwing leaves nothing to join.
    if (m_Port <= 0) {
        throw std::runtime_error("the test HTTP server could not bind");
    }
    m_Thread = std::thread([this] { m_Server->listen_after_bind(); });
    // A stop before the server runs would be missed, and the server would then never end.
    for (int wait = 0; !m_Server->is_running() && wait < 5000; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    m_Watchdog = std::thread([this, lifetime] {
        std::unique_lock lock(m_Mutex);
        // Ends at the destructor's notice or after lifetime, whichever is first; the predicate
        // also catches a flag set before this wait began.
        m_Stopping.wait_for(lock, lifetime, [this] { return m_Stopped; });
        // After a timeout the flag is still false, so setting it here is what releases handlers
        // held in WaitUntilStopping.
        m_Stopped = true;
        m_Stopping.notify_all();
        // Those handlers need the mutex to wake, so it is released before stop().
        lock.unlock();
        m_Server->stop();
    });
}

LocalHttpServer::~LocalHttpServer() {
    {
        std::lock_guard lock(m_Mutex);
        m_Stopped = true;
    }
    m_Stopping.notify_all();
    // The watchdog goes first: its stop() is what lets the serving thread return.
    m_Watchdog.join();
    m_Thread.join();
}

std::string LocalHttpServer::Url(std::string_view path) const {
    return m_Scheme + "://127.0.0.1:" + std::to_string(m_Port) + std::string(path);
}

void LocalHttpServer::Record(const httplib::Request& request) {
    std::lock_guard lock(m_Mutex);
    m_Requests.push_back({request.method, request.path, request.body, request.headers});
}

std::vector<LocalHttpServer::Received> LocalHttpServer::Requests() const {
    // The copy is made under the lock, so the caller can read it while handlers go on recording.
    std::lock_guard lock(m_Mutex);
    return m_Requests;
}

void LocalHttpServer::WaitUntilStopping(std::chrono::milliseconds bound) {
    std::unique_lock lock(m_Mutex);
    m_Stopping.wait_for(lock, bound, [this] { return m_Stopped; });
}

} // namespace Testing
