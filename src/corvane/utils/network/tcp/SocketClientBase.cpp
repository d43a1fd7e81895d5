#include "corvane/utils/network/tcp/SocketClientBase.h"

#include <exception>

namespace Corvane::Utils::Network {

SocketClientBase::SocketClientBase(std::int64_t id, std::string url) : id(id), m_Address(std::move(url)) {}

SocketClientBase::SocketClientBase(std::int64_t id, std::string_view host, std::string_view port)
    : SocketClientBase(id, std::string(host) + ":" + std::string(port)) {}

void SocketClientBase::Dispose() {
    const auto alive = Lifetime();
    std::exception_ptr closeFailure;
    try {
        DoClose();
    } catch (...) {
        closeFailure = std::current_exception();
    }
    // An onClose listener may have destroyed the client, listeners and all.
    if (!alive.expired()) {
        OnDispose();
    }
    if (closeFailure) {
        std::rethrow_exception(closeFailure);
    }
}

void SocketClientBase::OnDispose() {
    onClose.Clear();
    onConnected.Clear();
    onMessage.Clear();
    onError.Clear();
}

} // namespace Corvane::Utils::Network
