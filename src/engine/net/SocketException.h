#pragma once

#include "engine/base/Exception.h"

#include <string>

namespace Engine {

// A socket call that the platform refused, with the platform's error number.
class SocketException : public Exception {
public:
    // The message is the error's name ("ECONNREFUSED").
    explicit SocketException(int errorCode);

    int ErrorCode() const noexcept { return m_ErrorCode; }
    std::string_view TypeName() const noexcept override { return "System.Net.Sockets.SocketException"; }

    // The symbolic name of an error number ("ECONNRESET"), or the number itself when it has none.
    static std::string ErrorName(int errorCode);

private:
    int m_ErrorCode;
};

} // namespace Engine
