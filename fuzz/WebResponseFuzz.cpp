// Arbitrary bytes as a picture and as an HTTP server's whole answer.
//
// Input: [mode][bytes]. Mode bit 0 clear: the bytes go straight to the image decoder. Bit 0 set:
// a loopback server answers one request with the bytes and closes; bit 1 set makes the request a
// texture download, else a plain GET.
//
// Checked: the decoder answers a texture whose pixels fill its size, or an error text, never both;
// a request always ends (the web step finishes it within its time-out), never as InProgress; a
// success carries a status below 400, a protocol error one of 400 and above, a texture download's
// success a texture and its failures none; no body passes the size limit. Answers naming another
// place to go are skipped: following one could leave the machine.

#include "engine/loop/PlayerLoop.h"
#include "engine/web/ImageDecoder.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebTransfers.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using Engine::WebRequest;
using Result = Engine::WebRequest::Result;

constexpr std::size_t kLimit = 1 << 16;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

int Listener(int& port) {
    const int descriptor = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    Require(::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0);
    Require(::listen(descriptor, 4) == 0);
    Require(::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) == 0);
    port = ntohs(address.sin_port);
    return descriptor;
}

// Accepts one connection, reads the request's head (at most a few kilobytes, a second at most),
// writes the answer and closes.
void AnswerOnce(int listener, std::string_view answer) {
    pollfd waiting{listener, POLLIN, 0};
    if (::poll(&waiting, 1, 3000) != 1) {
        return;
    }
    const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) {
        return;
    }
    std::string head;
    char buffer[1024];
    pollfd reading{connection, POLLIN, 0};
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 8192 && ::poll(&reading, 1, 1000) == 1) {
        const ssize_t got = ::recv(connection, buffer, sizeof(buffer), 0);
        if (got <= 0) {
            break;
        }
        head.append(buffer, static_cast<std::size_t>(got));
    }
    std::size_t sent = 0;
    while (sent < answer.size()) {
        const ssize_t wrote = ::send(connection, answer.data() + sent, answer.size() - sent, MSG_NOSIGNAL);
        if (wrote <= 0) {
            break;
        }
        sent += static_cast<std::size_t>(wrote);
    }
    ::close(connection);
}

bool NamesAnotherPlace(std::string_view bytes) {
    std::string lower(bytes);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("location") != std::string::npos;
}

void CheckDecode(std::string_view bytes) {
    const auto outcome = Engine::ImageDecoder::Decode(bytes, "fuzz");
    Require((outcome.texture == nullptr) != outcome.error.empty());
    if (outcome.texture) {
        const auto& texture = *outcome.texture;
        Require(texture.Pixels().size() ==
                static_cast<std::size_t>(texture.width()) * static_cast<std::size_t>(texture.height()) * 4);
    }
}

void CheckResponse(std::string_view bytes, bool texture) {
    static int port = 0;
    static const int listener = Listener(port);
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/fuzz";
    auto request = texture ? WebRequest::GetTexture(url) : WebRequest::Get(url);
    request->SetRequestHeader("Connection", "close");
    request->SetTimeout(2);
    std::thread server(AnswerOnce, listener, bytes);
    request->SendWebRequest();
    for (int frame = 0; frame < 100000 && !request->isDone(); ++frame) {
        Engine::PlayerLoop::RunFrame(0.015625f);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    server.join();
    Require(request->isDone());
    const long code = request->responseCode();
    switch (request->result()) {
    case Result::InProgress:
        Require(false);
        break;
    case Result::Success:
        Require(code < 400);
        Require(!texture || request->Texture() != nullptr);
        break;
    case Result::ProtocolError:
        Require(code >= 400);
        Require(request->Texture() == nullptr);
        break;
    case Result::ConnectionError:
    case Result::DataProcessingError:
        Require(!request->error().empty());
        Require(request->Texture() == nullptr);
        break;
    }
    Require(request->Data().size() <= kLimit);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t mode = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((mode & 1) == 0) {
        CheckDecode(bytes);
        return 0;
    }
    if (NamesAnotherPlace(bytes)) {
        return 0;
    }
    Engine::WebTransfers::SetMaxResponseBytes(kLimit);
    CheckResponse(bytes, (mode & 2) != 0);
    return 0;
}
