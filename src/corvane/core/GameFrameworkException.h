#pragma once

#include "engine/base/Exception.h"

namespace Corvane {

// The framework's exception for misuse and for blocking or awaitable asset loads that fail.
class GameFrameworkException : public Engine::Exception {
public:
    GameFrameworkException();
    explicit GameFrameworkException(std::string message, std::exception_ptr innerException = {});

    std::string_view TypeName() const noexcept override { return "Corvane.GameFrameworkException"; }
};

} // namespace Corvane
