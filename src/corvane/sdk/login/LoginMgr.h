#pragma once

#include "corvane/sdk/common/LoginConfig.h"
#include "corvane/sdk/login/ILoginMgr.h"
#include "corvane/sdk/login/IPlatformLoginMgr.h"
#include "corvane/sdk/login/SignCallBackMsg.h"
#include "corvane/sdk/login/YLoginResultDelegate.h"

#include <memory>

namespace SDK::Login {

// The game logic's one entry for sign-in. Each request goes to the back end registered for its
// provider (SdkRegistrations::LoginBackEnds, made and keyed at the first use of any member of this
// class); without one a request does nothing and a query answers false or null, with nothing logged.
// Two back ends of one provider make that first use raise, and every later use raises the same error
// for the rest of the run. Sign-in results of the native side arrive through OnNativeCallBack and go
// to ON_LOGIN_RESULT. Main thread only.
class LoginMgr final : public IPlatformLoginMgr {
public:
    LoginMgr() = default;

    static LoginMgr& INSTANCE();

    void DoLogin(YLoginTypeEnum type) override;
    void DoLogout(YLoginTypeEnum type) override;
    bool IsLogin(YLoginTypeEnum type) override;
    Engine::NullableString GetAssetToken(YLoginTypeEnum type) override;
    Engine::NullableString GetUserId(YLoginTypeEnum type) override;
    Engine::NullableString GetUserName(YLoginTypeEnum type) override;
    Engine::NullableString GetPhotoUrl(YLoginTypeEnum type) override;

    // The back end of a provider, or null.
    static ILoginMgr* GetEntity(YLoginTypeEnum type);

    // Starts every back end, in registration order.
    void DoInit();
    // Keeps a LOGIN record of start-up; a second record for one provider raises ArgumentException
    // and the first stays. No back end reads the records.
    void DoConfig(std::shared_ptr<LoginConfig> config);
    std::shared_ptr<LoginConfig> GetConfig(YLoginTypeEnum type) const;

    // Logs the result with its token masked, then runs the callbacks of ON_LOGIN_RESULT; one that
    // raises ends the delivery and its error passes on. With no callback the result is only logged.
    static void OnNativeCallBack(std::shared_ptr<const SignCallBackMsg> msg);
    // Set, added to and taken from by the logic at any time.
    static YLoginResultDelegate& ON_LOGIN_RESULT();

    static void ResetForTests();
};

} // namespace SDK::Login
