/*
 * Routes sign-in requests to the back end registered for a provider and passes native results to
 * the logic's callbacks. LoginMgr has no fields: instance, registry, configuration records and
 * callbacks sit in one static ClassState. Members reach it through Initialised(), which runs the
 * one-time set-up first, and provider calls then go through GetEntity.
 */
#include "corvane/sdk/login/LoginMgr.h"

#include "corvane/sdk/common/FirstUse.h"
#include "corvane/sdk/common/SdkRegistrations.h"
#include "corvane/sdk/common/SecretMask.h"
#include "corvane/sdk/common/YLogger.h"
#include "corvane/utils/json/JsonUtil.h"
#include "engine/base/Exception.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace SDK::Login {
namespace {

using EntityList = KeyedRegistry<YLoginTypeEnum, IMainLoginMgr>;

// An empty entities means that the registry is not built yet, which differs from a built registry
// without a match.
struct ClassState {
    std::unique_ptr<LoginMgr> instance;
    std::optional<EntityList> entities;
    std::vector<std::pair<YLoginTypeEnum, std::shared_ptr<LoginConfig>>> configs;
    YLoginResultDelegate onLoginResult;
    Common::FirstUse firstUse;
};

ClassState& State() {
    static ClassState state;
    return state;
}

EntityList DoInitPlatform() {
    // The key is asked of each made back end, so GetLoginType must already answer right after
    // construction.
    return EntityList(SdkRegistrations::LoginBackEnds(),
                      [](const IMainLoginMgr& backEnd) { return backEnd.GetLoginType(); });
}

// The class's first use makes the instance, then the back-end registry; a failure there sticks.
ClassState& Initialised() {
    ClassState& state = State();
    state.firstUse.Run([&state] {
        // Made before the registry, so a back end's constructor can already call INSTANCE().
        state.instance = std::make_unique<LoginMgr>();
        state.entities.emplace(DoInitPlatform());
    });
    return state;
}

// A text query of the provider's back end; none without one.
Engine::NullableString TextOf(YLoginTypeEnum type, Engine::NullableString (ILoginMgr::*query)()) {
    ILoginMgr* entity = LoginMgr::GetEntity(type);
    // Null stands both for a provider without a back end and for a back end without a value; the
    // caller cannot tell them apart.
    return entity != nullptr ? (entity->*query)() : nullptr;
}

} // namespace

LoginMgr& LoginMgr::INSTANCE() {
    return *Initialised().instance;
}

void LoginMgr::DoLogin(YLoginTypeEnum type) {
    if (ILoginMgr* entity = GetEntity(type)) {
        entity->DoLogin();
    }
}

void LoginMgr::DoLogout(YLoginTypeEnum type) {
    if (ILoginMgr* entity = GetEntity(type)) {
        entity->DoLogout();
    }
}

bool LoginMgr::IsLogin(YLoginTypeEnum type) {
    ILoginMgr* entity = GetEntity(type);
    return entity != nullptr && entity->IsLogin();
}

Engine::NullableString LoginMgr::GetAssetToken(YLoginTypeEnum type) {
    return TextOf(type, &ILoginMgr::GetAssetToken);
}

Engine::NullableString LoginMgr::GetUserId(YLoginTypeEnum type) {
    return TextOf(type, &ILoginMgr::GetUserId);
}

Engine::NullableString LoginMgr::GetUserName(YLoginTypeEnum type) {
    return TextOf(type, &ILoginMgr::GetUserName);
}

Engine::NullableString LoginMgr::GetPhotoUrl(YLoginTypeEnum type) {
    return TextOf(type, &ILoginMgr::GetPhotoUrl);
}

ILoginMgr* LoginMgr::GetEntity(YLoginTypeEnum type) {
    // Not built yet while a back end's own construction uses the manager.
    const std::optional<EntityList>& entities = Initialised().entities;
    return entities ? entities->Find(type).get() : nullptr;
}

void LoginMgr::DoInit() {
    const std::optional<EntityList>& entities = Initialised().entities;
    if (!entities) {
        return;
    }
    // An error from one back end ends the loop and leaves the later ones unstarted. A second call
    // starts every one again.
    for (const auto& [type, entity] : entities->All()) {
        entity->DoInit();
    }
}

void LoginMgr::DoConfig(std::shared_ptr<LoginConfig> config) {
    if (config == nullptr) {
        throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'config')");
    }
    // Read before config is moved into the list below, and kept as the key from then on.
    const YLoginTypeEnum type = config->GetLoginType();
    if (GetConfig(type) != nullptr) {
        throw Engine::ArgumentException("An item with the same key has already been added. Key: " +
                                        std::to_string(static_cast<int>(type)));
    }
    Initialised().configs.emplace_back(type, std::move(config));
}

std::shared_ptr<LoginConfig> LoginMgr::GetConfig(YLoginTypeEnum type) const {
    // A linear search is enough to be exact, since DoConfig refuses a second record under the same
    // key.
    for (const auto& [key, config] : Initialised().configs) {
        if (key == type) {
            return config;
        }
    }
    return nullptr;
}

void LoginMgr::OnNativeCallBack(std::shared_ptr<const SignCallBackMsg> msg) {
    // Fetched before logging, so a failed first use raises before anything is written.
    const YLoginResultDelegate& callbacks = Initialised().onLoginResult;
    // Masking affects only the logged text; the callbacks receive the message with its token
    // intact.
    Common::YLogger::Log("OnSignCallBack = " + Common::SecretMask::MaskToken(Corvane::Utils::JsonUtil::ToString(msg)));
    callbacks.Invoke(msg);
}

YLoginResultDelegate& LoginMgr::ON_LOGIN_RESULT() {
    return Initialised().onLoginResult;
}

void LoginMgr::ResetForTests() {
    // Replaces the contents, including a remembered first-use failure. A reference from
    // ON_LOGIN_RESULT() stays valid but has lost its callbacks, while one from INSTANCE() refers
    // to a destroyed object.
    State() = ClassState{};
}

} // namespace SDK::Login
