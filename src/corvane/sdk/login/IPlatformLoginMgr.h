/*
 * Declares sign-in calls in which the caller names the provider each time, whereas an ILoginMgr is
 * bound to one provider and takes none. LoginMgr implements this by looking up the back end for
 * the given type.
 */
#pragma once

#include "corvane/sdk/login/YLoginTypeEnum.h"
#include "engine/base/NullableString.h"

namespace SDK::Login {

// Sign-in for the game logic, each operation for one provider.
class IPlatformLoginMgr {
public:
    virtual ~IPlatformLoginMgr() = default;
    virtual void DoLogin(YLoginTypeEnum type) = 0;
    virtual void DoLogout(YLoginTypeEnum type) = 0;
    virtual bool IsLogin(YLoginTypeEnum type) = 0;
    virtual Engine::NullableString GetAssetToken(YLoginTypeEnum type) = 0;
    virtual Engine::NullableString GetUserId(YLoginTypeEnum type) = 0;
    virtual Engine::NullableString GetUserName(YLoginTypeEnum type) = 0;
    virtual Engine::NullableString GetPhotoUrl(YLoginTypeEnum type) = 0;
};

} // namespace SDK::Login
