/*
 * Runs the start-up of the bridge. Records and listeners gather in one class state; Init then
 * starts the receiver and device tools, lets the injectors add their records, and applies the
 * records in injection order, each through the action listed for its kind. The managers start only
 * after that, so their configuration is in place before their DoInit, and the listeners come last.
 * The state has no lock and is not emptied by Init, so a second Init applies the same records
 * again.
 */
#include "corvane/sdk/common/NativeMgr.h"

#include "corvane/sdk/ad/AdMgr.h"
#include "corvane/sdk/common/InitConfig.h"
#include "corvane/sdk/common/LoginConfig.h"
#include "corvane/sdk/common/NativeConfig.h"
#include "corvane/sdk/common/NativeReceiver.h"
#include "corvane/sdk/common/SdkRegistrations.h"
#include "corvane/sdk/common/SecretMask.h"
#include "corvane/sdk/common/YLogger.h"
#include "corvane/sdk/event/EventMgr.h"
#include "corvane/sdk/login/LoginMgr.h"
#include "corvane/sdk/nativetool/NativeToolMgr.h"
#include "corvane/utils/json/JsonUtil.h"
#include "engine/android/AndroidJavaClass.h"
#include "engine/base/Console.h"
#include "engine/base/Event.h"
#include "engine/base/Exception.h"

#include <utility>
#include <vector>

namespace SDK::Common {

using ConfigAction = void (*)(const std::shared_ptr<ITyvoConfig>&);
using ConfigActions = std::vector<std::pair<YConfigType, ConfigAction>>;

// A friend of NativeMgr, so it can take the addresses of private methods. The ConfigAction type
// picks the record overload of InitSDK, not the text one.
struct NativeMgrActions {
    static ConfigActions InOrder() {
        return {{YConfigType::INIT, &NativeMgr::InitSDK},
                {YConfigType::AD, &NativeMgr::InitAd},
                {YConfigType::EVENT, &NativeMgr::InitEvent},
                {YConfigType::LOGIN, &NativeMgr::InitLogin}};
    }
};

namespace {

struct ClassState {
    // In injection order.
    std::vector<std::pair<YConfigType, std::shared_ptr<ITyvoConfig>>> CONFIG_LIST;
    ConfigActions CONFIG_ACTION_LIST = NativeMgrActions::InOrder();
    Engine::Event<> OnPostInitActionList;
};

// Built at the first call, so records can be injected even from another file's static initialiser.
ClassState& State() {
    static ClassState state;
    return state;
}

std::string KindName(YConfigType type) {
    switch (type) {
    case YConfigType::INIT:
        return "INIT";
    case YConfigType::AD:
        return "AD";
    case YConfigType::EVENT:
        return "EVENT";
    case YConfigType::LOGIN:
        return "LOGIN";
    }
    // Reached only by a value outside the four kinds, which is named by its number.
    return std::to_string(static_cast<int>(type));
}

ConfigAction FindAction(YConfigType type) {
    for (const auto& [kind, action] : State().CONFIG_ACTION_LIST) {
        if (kind == type) {
            return action;
        }
    }
    // No action for the kind; DoInitAllSDK then passes over the record without an error.
    return nullptr;
}

} // namespace

void NativeMgr::Init() {
    Engine::Console::Log("NativeMgr Init");
    NativeReceiver::instance()->DoInit();
    NativeTool::NativeToolMgr::INSTANCE().DoInit();
    // Must come before DoInitAllSDK, which copies the record list at its start. An injector that
    // offers a kind already present gets an ArgumentException; if it lets that through, Init ends
    // before any record is applied.
    DoInjectConfig();
    DoInitAllSDK();
}

void NativeMgr::DoInjectConfig(std::shared_ptr<ITyvoConfig> config) {
    if (config == nullptr) {
        throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'config')");
    }
    // Read before the record is moved into the list, since config is null afterwards.
    const YConfigType type = config->GetConfigType();
    for (const auto& [kind, record] : State().CONFIG_LIST) {
        if (kind == type) {
            throw Engine::ArgumentException("An item with the same key has already been added. Key: " + KindName(type));
        }
    }
    State().CONFIG_LIST.emplace_back(type, std::move(config));
}

// Only stores the listener: one added after Init has finished is not called unless Init runs
// again.
void NativeMgr::OnPostInit(Engine::Action<> listener) {
    State().OnPostInitActionList.Add(std::move(listener));
}

void NativeMgr::DoInjectConfig() {
    for (const Registration<IInjector>& injector : SdkRegistrations::Injectors()) {
        injector.create()->DoInject();
    }
}

void NativeMgr::DoInitAllSDK() {
    // A copy: an action may inject records, which only a later Init applies.
    const auto configs = State().CONFIG_LIST;
    for (const auto& [kind, config] : configs) {
        if (const ConfigAction action = FindAction(kind)) {
            action(config);
        }
    }
    Event::EventMgr::INSTANCE().DoInit();
    Ad::AdMgr::INSTANCE().DoInit();
    Login::LoginMgr::INSTANCE().DoInit();
    // Calling through a copy lets a listener register another one without changing the list being
    // walked.
    const Engine::Event<> listeners = State().OnPostInitActionList;
    listeners.Invoke();
}

void NativeMgr::InitSDK(const std::shared_ptr<ITyvoConfig>& config) {
    // Null also when a record reports the INIT kind without deriving from InitConfig. The error is
    // logged and start-up goes on with the remaining records.
    const auto initConfig = std::dynamic_pointer_cast<InitConfig>(config);
    if (initConfig == nullptr) {
        YLogger::LogError("无法加载有效配置！");
        return;
    }
    const Corvane::Utils::Json tree = initConfig->ToJsonTree();
    const std::string json = Corvane::Utils::JsonUtil::ToString(tree);
    // Only the log gets the masked tree; the native SDK needs the full text in json. The line is
    // written in editor mode too, as the switch is tested after it.
    Engine::Console::Log("iOS initConfig:" + Corvane::Utils::JsonUtil::ToString(SecretMask::MaskSecretMembers(tree)));
    // Leaves before the Java class is touched, so editor runs need no Java side for this step.
    if (NativeConfig::IS_EDITOR) {
        YLogger::Log("Tyvo NativeMgr ===> Is Editor And DoNothing");
        return;
    }
    const Engine::AndroidJavaClass sdkEntry(kSdkEntryClass);
    sdkEntry.CallStatic("DoInit", {json});
}

void NativeMgr::InitAd(const std::shared_ptr<ITyvoConfig>& config) {
    // A record of another type is dropped silently here, unlike in InitSDK.
    if (auto adConfig = std::dynamic_pointer_cast<AdConfig>(config)) {
        Ad::AdMgr::INSTANCE().DoConfig(std::move(adConfig));
    }
}

// An EVENT record is accepted but has no effect; the analytics manager is started by DoInitAllSDK
// either way.
void NativeMgr::InitEvent(const std::shared_ptr<ITyvoConfig>&) {}

void NativeMgr::InitLogin(const std::shared_ptr<ITyvoConfig>& config) {
    if (auto loginConfig = std::dynamic_pointer_cast<LoginConfig>(config)) {
        Login::LoginMgr::INSTANCE().DoConfig(std::move(loginConfig));
    }
}

void NativeMgr::InitSDK(const std::string& jsonStr) {
    for (const Registration<IAppleBridge>& bridge : SdkRegistrations::AppleBridges()) {
        bridge.create()->InitSdk(jsonStr);
    }
}

// Drops the records and listeners and restores the default action table. The managers keep their
// own state.
void NativeMgr::ResetForTests() {
    State() = ClassState{};
}

} // namespace SDK::Common
