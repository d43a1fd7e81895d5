#pragma once

#include "corvane/sdk/ad/AdPlatformType.h"
#include "corvane/sdk/common/AdConfig.h"
#include "engine/base/NullableString.h"

#include <memory>

namespace SDK::Ad {

// What an ad manager or an ad back end does: load, show and hide the four kinds of ad, each by its
// placement id. Results come back as ad events through AdMgr::OnAdEvent, never as return values.
class IAdMgr {
public:
    virtual ~IAdMgr() = default;

    virtual AdPlatformType GetAdPlatformType() const = 0;
    virtual void DoInit() = 0;
    virtual void DoConfig(std::shared_ptr<AdConfig> config) = 0;
    virtual void LoadRewardAd(const Engine::NullableString& adPlaceId) = 0;
    virtual void ShowRewardAd(const Engine::NullableString& adPlaceId) = 0;
    virtual void LoadBannerAd(const Engine::NullableString& adPlaceId) = 0;
    virtual void ShowBannerAd(const Engine::NullableString& adPlaceId) = 0;
    virtual void HideBannerAd(const Engine::NullableString& adPlaceId) = 0;
    virtual void LoadInterAd(const Engine::NullableString& adPlaceId) = 0;
    virtual void ShowInterAd(const Engine::NullableString& adPlaceId) = 0;
    virtual void LoadNativeAd(const Engine::NullableString& adPlaceId) = 0;
    virtual void ShowNativeAd(const Engine::NullableString& adPlaceId) = 0;
    virtual void HideNativeAd(const Engine::NullableString& adPlaceId) = 0;
    virtual bool IsLoad(const Engine::NullableString& adPlaceId) = 0;
};

} // namespace SDK::Ad
