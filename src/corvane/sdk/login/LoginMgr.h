#pragma once

#include "corvane/sdk/common/LoginConfig.h"
#include "corvane/sdk/login/SignCallBackMsg.h"
#include "engine/base/Event.h"

#include <memory>
#include <utility>
#include <vector>

namespace SDK::Login {

// The login manager as far as start-up and native sign-in results need it: the LOGIN records, one
// per provider, the start-up call, and the entry of sign-in results, raised to ON_LOGIN_RESULT
// (a result that could not be read is null). Main thread only.
class LoginMgr {
public:
    static LoginMgr& INSTANCE();

    // A second record for one provider raises ArgumentException; the first stays.
    void DoConfig(std::shared_ptr<LoginConfig> config);
    void DoInit();
    std::shared_ptr<LoginConfig> GetConfig(YLoginTypeEnum type) const;

    static void OnNativeCallBack(std::shared_ptr<SignCallBackMsg> msg);
    static Engine::Event<std::shared_ptr<SignCallBackMsg>>& ON_LOGIN_RESULT();

    static void ResetForTests();

private:
    std::vector<std::pair<YLoginTypeEnum, std::shared_ptr<LoginConfig>>> CONFIG_LIST;
};

} // namespace SDK::Login
