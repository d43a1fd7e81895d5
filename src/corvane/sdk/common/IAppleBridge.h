#pragma once

#include <string>

namespace SDK::Common {

// The native SDK's entry on iOS.
class IAppleBridge {
public:
    virtual ~IAppleBridge() = default;
    virtual void InitSdk(const std::string& jsonStr) = 0;
    virtual bool IsNotchScreen() = 0;
};

} // namespace SDK::Common
