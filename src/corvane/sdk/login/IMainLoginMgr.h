#pragma once

#include "corvane/sdk/login/YLoginTypeEnum.h"

namespace SDK {

// A login back end, registered under the provider it serves.
class IMainLoginMgr {
public:
    virtual ~IMainLoginMgr() = default;
    virtual Login::YLoginTypeEnum GetLoginType() const = 0;
};

} // namespace SDK
