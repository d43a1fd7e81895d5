#pragma once

#include "corvane/sdk/common/ITyvoConfig.h"
#include "corvane/sdk/login/YLoginTypeEnum.h"

namespace SDK {

// A login record belongs to one provider.
class LoginConfig : public ITyvoConfig {
public:
    YConfigType GetConfigType() const final { return YConfigType::LOGIN; }
    virtual Login::YLoginTypeEnum GetLoginType() const = 0;

protected:
    LoginConfig() = default;
};

} // namespace SDK
