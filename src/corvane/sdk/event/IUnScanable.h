#pragma once

namespace Code::SDK {

// Keeps a class out of the analytics back ends although it is one.
class IUnScanable {
public:
    virtual ~IUnScanable() = default;
};

} // namespace Code::SDK
