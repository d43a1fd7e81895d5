#include "corvane/sdk/ad/AdMgr.h"

#include "corvane/sdk/common/YLogger.h"

namespace SDK::Ad {
namespace {

struct ClassState {
    AdMgr instance;
    Engine::Event<std::string, std::string, std::string, std::string> nativeAdEvents;
};

ClassState& State() {
    static ClassState state;
    return state;
}

} // namespace

AdMgr& AdMgr::INSTANCE() {
    return State().instance;
}

void AdMgr::DoConfig(std::shared_ptr<AdConfig> config) {
    Common::YLogger::Log("AdMgr DoConfig");
    m_Config = std::move(config);
}

void AdMgr::DoInit() {
    Common::YLogger::Log("AdMgr DoInit");
}

void AdMgr::OnAdEvent(const std::string& adName, const std::string& eventName, const std::string& adPlaceId,
                      const std::string& extra) {
    State().nativeAdEvents.Invoke(adName, eventName, adPlaceId, extra);
}

Engine::Event<std::string, std::string, std::string, std::string>& AdMgr::NativeAdEvents() {
    return State().nativeAdEvents;
}

void AdMgr::ResetForTests() {
    State().instance = AdMgr();
    State().nativeAdEvents.Clear();
}

} // namespace SDK::Ad
