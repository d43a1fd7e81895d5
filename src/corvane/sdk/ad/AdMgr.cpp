/*
 * Passes ad requests down to one back end and ad events up to the registered listeners. Static
 * entry points go through Initialised, which fills a single shared ClassState at first use. A
 * request fetches the back end with mgr and is dropped by Forward when there is none. An event
 * given by names is converted by the outer OnAdEvent overloads until the fully typed one logs it
 * and calls Deliver, first for the ad's kind and then for NONE.
 */
#include "corvane/sdk/ad/AdMgr.h"

#include "corvane/sdk/ad/AdEventTypeHelper.h"
#include "corvane/sdk/ad/AdTypeHelper.h"
#include "corvane/sdk/common/FirstUse.h"
#include "corvane/sdk/common/NativeReceiver.h"
#include "corvane/sdk/common/SdkRegistrations.h"
#include "corvane/sdk/common/YLogger.h"

#include <map>
#include <type_traits>
#include <utility>

namespace SDK::Ad {
namespace {

using BackEnds = KeyedRegistry<AdPlatformType, IMainAdMgr>;
using Listeners = Engine::Event<const YAdCallBack&>;

struct ClassState {
    std::unique_ptr<AdMgr> instance;
    Engine::Event<> onAdInit;
    // A kind gets its entry at its first AddListener; a kind without one is delivered to nobody.
    std::map<AdType, Listeners> callBacks;
    std::unique_ptr<BackEnds> entities;
    Common::FirstUse firstUse;
};

// A function-local static is built at the first call, so use during another file's static
// initialisation still finds it ready.
ClassState& State() {
    static ClassState state;
    return state;
}

// The class's first use makes the instance, then the back-end table; a failure there sticks.
ClassState& Initialised() {
    ClassState& state = State();
    state.firstUse.Run([&state] {
        // Made before the back ends, so that one calling INSTANCE() from its own constructor gets
        // a live object.
        state.instance = std::make_unique<AdMgr>();
        state.entities = std::make_unique<BackEnds>(
            SdkRegistrations::AdBackEnds(), [](const IMainAdMgr& backEnd) { return backEnd.GetAdPlatformType(); });
    });
    return state;
}

// Forwards a request to the active back end, if there is one.
template <class... Args>
void Forward(const std::shared_ptr<IMainAdMgr>& backEnd, void (IAdMgr::*operation)(Args...),
             std::type_identity_t<Args>... args) {
    // The argument types come from the member pointer alone, so call arguments convert to what the
    // operation takes. The caller's shared_ptr keeps the back end alive throughout the call.
    if (backEnd != nullptr) {
        ((*backEnd).*operation)(std::forward<Args>(args)...);
    }
}

} // namespace

bool AdMgr::isAdInit = false;

AdMgr& AdMgr::INSTANCE() {
    return *Initialised().instance;
}

Engine::Event<>& AdMgr::OnAdInit() {
    return Initialised().onAdInit;
}

void AdMgr::AddListener(AdType adType, YAdDelegate callBack) {
    Initialised().callBacks[adType].Add(std::move(callBack));
}

void AdMgr::RemoveListener(AdType adType, const YAdDelegate& callBack) {
    auto& callBacks = Initialised().callBacks;
    // Removing the last callback leaves the kind's entry in place, empty.
    if (const auto found = callBacks.find(adType); found != callBacks.end()) {
        found->second.Remove(callBack);
    }
}

void AdMgr::ClearListener(AdType adType) {
    // A kind without an entry is no error. A delivery already running for this kind works on its
    // copy and still finishes.
    Initialised().callBacks.erase(adType);
}

void AdMgr::OnAdEvent(const Engine::NullableString& adName, const Engine::NullableString& eventName,
                      const Engine::NullableString& adPlaceId, const Engine::NullableString& extra) {
    // For example, rewardAd with OnAdClosed goes on as REWARD with ON_AD_CLOSED.
    OnAdEvent(AdTypeHelper::GetTypeWithName(adName.Value()), AdEventTypeHelper::GetEventTypeWithName(eventName.Value()),
              adPlaceId, extra);
}

void AdMgr::OnAdEvent(const Engine::NullableString& adName, AdEventType eventType,
                      const Engine::NullableString& adPlaceId, const Engine::NullableString& extra) {
    OnAdEvent(AdTypeHelper::GetTypeWithName(adName.Value()), eventType, adPlaceId, extra);
}

void AdMgr::OnAdEvent(AdType type, const Engine::NullableString& eventName, const Engine::NullableString& adPlaceId,
                      const Engine::NullableString& extra) {
    OnAdEvent(type, AdEventTypeHelper::GetEventTypeWithName(eventName.Value()), adPlaceId, extra);
}

void AdMgr::OnAdEvent(AdType type, AdEventType eventType, const Engine::NullableString& adPlaceId,
                      const Engine::NullableString& extra) {
    // Called for its effect: after a failed first use it raises here, before anything is logged.
    Initialised();
    // The place id may come from a native message: it is logged as the receiver logs one.
    Common::YLogger::LogFormat("YSDK AdMgr =====> OnAdEvent: {0}//{1}//{2}", type,
                               AdEventTypeHelper::GetEventName(eventType),
                               Common::NativeReceiver::LoggedText(adPlaceId.Value()));
    const YAdCallBack callBack(type, eventType, adPlaceId, extra);
    Deliver(type, callBack);
    // Looked up only after the first step has finished, so a catch-all listener added by a
    // callback in that step already hears this event.
    Deliver(AdType::NONE, callBack);
}

void AdMgr::Deliver(AdType adType, const YAdCallBack& callBack) {
    const auto& callBacks = Initialised().callBacks;
    // Uses find, since operator[] would create an empty entry for each kind that has no listeners.
    const auto found = callBacks.find(adType);
    if (found == callBacks.end()) {
        return;
    }
    // A copy: a callback may change or clear this entry while the step runs.
    const Listeners listeners = found->second;
    listeners.Invoke(callBack);
}

void AdMgr::OnAdInitSuccess() {
    ClassState& state = Initialised();
    // Set before the listeners run, so they read true. The event is not replayed for later
    // subscribers, who have this flag to go by.
    isAdInit = true;
    // Copied so that a listener may subscribe or unsubscribe while the event is being raised.
    const Engine::Event<> listeners = state.onAdInit;
    listeners.Invoke();
}

std::shared_ptr<IMainAdMgr> AdMgr::mgr() {
    const ClassState& state = Initialised();
    // Null while a back end's own construction uses the manager.
    return state.entities != nullptr ? state.entities->Find(AdPlatformType::NONE) : nullptr;
}

void AdMgr::DoInit() {
    Forward(mgr(), &IAdMgr::DoInit);
}

void AdMgr::DoConfig(std::shared_ptr<AdConfig> config) {
    // The pointer is moved along; without a back end the configuration is dropped and not kept for
    // later.
    Forward(mgr(), &IAdMgr::DoConfig, std::move(config));
}

void AdMgr::LoadRewardAd(const Engine::NullableString& adPlaceId) {
    Forward(mgr(), &IAdMgr::LoadRewardAd, adPlaceId);
}

void AdMgr::ShowRewardAd(const Engine::NullableString& adPlaceId) {
    Forward(mgr(), &IAdMgr::ShowRewardAd, adPlaceId);
}

void AdMgr::LoadBannerAd(const Engine::NullableString& adPlaceId) {
    Forward(mgr(), &IAdMgr::LoadBannerAd, adPlaceId);
}

void AdMgr::ShowBannerAd(const Engine::NullableString& adPlaceId) {
    Forward(mgr(), &IAdMgr::ShowBannerAd, adPlaceId);
}

void AdMgr::HideBannerAd(const Engine::NullableString& adPlaceId) {
    Forward(mgr(), &IAdMgr::HideBannerAd, adPlaceId);
}

void AdMgr::LoadInterAd(const Engine::NullableString& adPlaceId) {
    Forward(mgr(), &IAdMgr::LoadInterAd, adPlaceId);
}

void AdMgr::ShowInterAd(const Engine::NullableString& adPlaceId) {
    Forward(mgr(), &IAdMgr::ShowInterAd, adPlaceId);
}

void AdMgr::LoadNativeAd(const Engine::NullableString& adPlaceId) {
    Forward(mgr(), &IAdMgr::LoadNativeAd, adPlaceId);
}

void AdMgr::ShowNativeAd(const Engine::NullableString& adPlaceId) {
    Forward(mgr(), &IAdMgr::ShowNativeAd, adPlaceId);
}

void AdMgr::HideNativeAd(const Engine::NullableString& adPlaceId) {
    Forward(mgr(), &IAdMgr::HideNativeAd, adPlaceId);
}

bool AdMgr::IsLoad(const Engine::NullableString& adPlaceId) {
    // Forward takes only operations that return nothing, so the null test is repeated here. One
    // lookup serves both the test and the call.
    const std::shared_ptr<IMainAdMgr> backEnd = mgr();
    return backEnd != nullptr && backEnd->IsLoad(adPlaceId);
}

void AdMgr::ResetForTests() {
    // Drops the listeners, the back-end table and the first-use mark, so the next use sets
    // everything up again. The old instance is destroyed, and a reference obtained from INSTANCE()
    // before this must not be used.
    State() = ClassState{};
    // The flag lives outside ClassState and needs its own reset.
    isAdInit = false;
}

} // namespace SDK::Ad
