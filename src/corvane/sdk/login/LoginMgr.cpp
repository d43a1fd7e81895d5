#include "corvane/sdk/login/LoginMgr.h"

#include "corvane/sdk/common/YLogger.h"
#include "engine/base/Exception.h"

#include <string>

namespace SDK::Login {
namespace {

struct ClassState {
    LoginMgr instance;
    Engine::Event<std::shared_ptr<SignCallBackMsg>> onLoginResult;
};

ClassState& State() {
    static ClassState state;
    return state;
}

} // namespace

LoginMgr& LoginMgr::INSTANCE() {
    return State().instance;
}

void LoginMgr::DoConfig(std::shared_ptr<LoginConfig> config) {
    if (config == nullptr) {
        throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'config')");
    }
    const YLoginTypeEnum type = config->GetLoginType();
    if (GetConfig(type) != nullptr) {
        throw Engine::ArgumentException("An item with the same key has already been added. Key: " +
                                        std::to_string(static_cast<int>(type)));
    }
    Common::YLogger::Log("LoginMgr DoConfig");
    CONFIG_LIST.emplace_back(type, std::move(config));
}

void LoginMgr::DoInit() {
    Common::YLogger::Log("LoginMgr DoInit");
}

std::shared_ptr<LoginConfig> LoginMgr::GetConfig(YLoginTypeEnum type) const {
    for (const auto& [key, config] : CONFIG_LIST) {
        if (key == type) {
            return config;
        }
    }
    return nullptr;
}

void LoginMgr::OnNativeCallBack(std::shared_ptr<SignCallBackMsg> msg) {
    State().onLoginResult.Invoke(msg);
}

Engine::Event<std::shared_ptr<SignCallBackMsg>>& LoginMgr::ON_LOGIN_RESULT() {
    return State().onLoginResult;
}

void LoginMgr::ResetForTests() {
    State().instance = LoginMgr();
    State().onLoginResult.Clear();
}

} // namespace SDK::Login
