#pragma once

#include <string>

namespace Testing {

// The base the test plugins' types are created as. It has no type record of its own: the host and the
// plugins agree on it by its C++ name alone.
class IProbe {
public:
    virtual ~IProbe() = default;
    virtual std::string Describe() const = 0;
};

} // namespace Testing
