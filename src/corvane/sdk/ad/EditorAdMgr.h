#pragma once

#include "corvane/sdk/ad/IMainAdMgr.h"

namespace SDK::Ad {

// The simulated ad back end, registered under AdPlatformType::NONE: every request is answered at
// once, inside the call, with the events a successful ad would report through AdMgr::OnAdEvent.
// Initialisation succeeds at once and every placement counts as loaded. No ad network is reached.
class EditorAdMgr final : public IMainAdMgr {
public:
    AdPlatformType GetAdPlatformType() const override { return AdPlatformType::NONE; }
    void DoInit() override;
    void DoConfig(std::shared_ptr<AdConfig>) override {}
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
    bool IsLoad(const Engine::NullableString&) override { return true; }
};

} // namespace SDK::Ad
