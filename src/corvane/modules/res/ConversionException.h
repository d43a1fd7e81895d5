#pragma once

#include "engine/base/Exception.h"

namespace Corvane {

// A loaded asset cannot serve as what the caller asked for.
class ConversionException final : public Engine::Exception {
public:
    explicit ConversionException(std::string message) : Engine::Exception(std::move(message)) {}

    std::string_view TypeName() const noexcept override { return "Corvane.ConversionException"; }
};

} // namespace Corvane
