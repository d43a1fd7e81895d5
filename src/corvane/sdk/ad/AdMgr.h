#pragma once

#include "corvane/sdk/ad/AdEventType.h"
#include "corvane/sdk/ad/AdType.h"
#include "corvane/sdk/ad/IMainAdMgr.h"
#include "corvane/sdk/ad/YAdDelegate.h"
#include "engine/base/Event.h"

namespace SDK::Ad {

// The game logic's one place for ads. Requests on INSTANCE go to the active back end, the one
// registered under AdPlatformType::NONE (looked up on every call); without one they do nothing and
// IsLoad answers false. What happens to an ad comes back through OnAdEvent, from a back end or from
// a native "YAdMsg" message: it is logged, then the listeners of its kind run, then the catch-all
// listeners (those of NONE), all before OnAdEvent returns.
//
// The class state is made at the first use of any static member: INSTANCE, then the back ends of
// SdkRegistrations::AdBackEnds(), each keyed by its GetAdPlatformType(). Two back ends under one
// key raise ArgumentException there, and again at every later use: the ad manager is then unusable
// for the run. Main thread only.
class AdMgr final : public IMainAdMgr {
public:
    static AdMgr& INSTANCE();
    // Raised each time the back end reports that ads are ready.
    static Engine::Event<>& OnAdInit();
    // False until the first OnAdInitSuccess.
    static bool isAdInit;

    // Callbacks of one kind run in the order added; the same callback added twice runs twice.
    static void AddListener(AdType adType, YAdDelegate callBack);
    // Takes out the most recent registration of that callback for the kind.
    static void RemoveListener(AdType adType, const YAdDelegate& callBack);
    static void ClearListener(AdType adType);

    // Names outside the tables read as NONE; the event is still logged and delivered. Each kind's
    // step runs the callbacks registered when the step begins, so an event of kind NONE reaches the
    // catch-all callbacks twice. A callback that throws ends the delivery and the error passes on.
    // `extra` is accepted and ignored.
    static void OnAdEvent(const Engine::NullableString& adName, const Engine::NullableString& eventName,
                          const Engine::NullableString& adPlaceId, const Engine::NullableString& extra = "");
    static void OnAdEvent(const Engine::NullableString& adName, AdEventType eventType,
                          const Engine::NullableString& adPlaceId, const Engine::NullableString& extra = "");
    static void OnAdEvent(AdType type, const Engine::NullableString& eventName, const Engine::NullableString& adPlaceId,
                          const Engine::NullableString& extra = "");
    static void OnAdEvent(AdType type, AdEventType eventType, const Engine::NullableString& adPlaceId,
                          const Engine::NullableString& extra = "");

    // For back ends: ads are ready. Sets isAdInit, then raises OnAdInit.
    static void OnAdInitSuccess();

    AdPlatformType GetAdPlatformType() const override { return AdPlatformType::NONE; }
    void DoInit() override;
    void DoConfig(std::shared_ptr<AdConfig> config) override;
    void LoadRewardAd(const Engine::NullableString& adPlaceId) override;
    void ShowRewardAd(const Engine::NullableString& adPlaceId) override;
    void LoadBannerAd(const Engine::NullableString& adPlaceId) override;
    void ShowBannerAd(const Engine::NullableString& adPlaceId) override;
    void HideBannerAd(const Engine::NullableString& adPlaceId) override;
    void LoadInterAd(const Engine::NullableString& adPlaceId) override;
    void ShowInterAd(const Engine::NullableString& adPlaceId) override;
    void LoadNativeAd(const Engine::NullableString& adPlaceId) override;
    void ShowNativeAd(const Engine::NullableString& adPlaceId) override;
    void HideNativeAd(const Engine::NullableString& adPlaceId) override;
    bool IsLoad(const Engine::NullableString& adPlaceId) override;

    static void ResetForTests();

private:
    static std::shared_ptr<IMainAdMgr> mgr();
    static void Deliver(AdType adType, const YAdCallBack& callBack);
};

} // namespace SDK::Ad
