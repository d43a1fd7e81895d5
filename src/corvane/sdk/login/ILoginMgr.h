#pragma once

#include "corvane/sdk/login/YLoginTypeEnum.h"
#include "engine/base/NullableString.h"

namespace SDK::Login {

// One login back end, serving one provider. A text it has no value for is null.
class ILoginMgr {
public:
    virtual ~ILoginMgr() = default;
    virtual YLoginTypeEnum GetLoginType() const = 0;
    virtual void DoInit() = 0;
    virtual void DoLogin() = 0;
    virtual void DoLogout() = 0;
    virtual bool IsLogin() = 0;
    virtual Engine::NullableString GetAssetToken() = 0;
    virtual Engine::NullableString GetUserId() = 0;
    virtual Engine::NullableString GetUserName() = 0;
    virtual Engine::NullableString GetPhotoUrl() = 0;
};

} // namespace SDK::Login
