/*
 * Builds the framework's exception either with a fixed default text or with the caller's message
 * and an optional nested exception.
 */
#include "corvane/core/GameFrameworkException.h"

namespace Corvane {

GameFrameworkException::GameFrameworkException()
    : Engine::Exception("Exception of type 'Corvane.GameFrameworkException' was thrown.") {}

GameFrameworkException::GameFrameworkException(std::string message, std::exception_ptr innerException)
    : Engine::Exception(std::move(message), std::move(innerException)) {}

} // namespace Corvane
