/*
 * Turns an error number into an exception whose message comes from glibc's strerrorname_np, which
 * answers null for unknown numbers.
 */
#include "engine/net/SocketException.h"

#include <cstring>

namespace Engine {

SocketException::SocketException(int errorCode) : Exception(ErrorName(errorCode)), m_ErrorCode(errorCode) {}

std::string SocketException::ErrorName(int errorCode) {
    const char* name = ::strerrorname_np(errorCode);
    return name != nullptr ? std::string(name) : std::to_string(errorCode);
}

} // namespace Engine
