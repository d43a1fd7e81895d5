#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Corvane::Utils::Network {

// Hears how an HTTP request ended. Called on the main thread.
class IWebRequestCallback {
public:
    virtual ~IWebRequestCallback() = default;

    // The response body.
    virtual void OnSuccess(std::vector<std::uint8_t> msg) = 0;
    // The HTTP status code (0 when no response arrived) and the error text.
    virtual void OnFail(int code, std::string msg) = 0;
};

} // namespace Corvane::Utils::Network
