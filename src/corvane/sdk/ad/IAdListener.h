#pragma once

#include "corvane/sdk/ad/AdType.h"
#include "engine/base/NullableString.h"

#include <string>

namespace SDK::Ad {

// The shape of a listener object for one placement, for logic that prefers one over YAdDelegate
// callbacks. AdMgr neither holds nor calls such objects: the logic wires them to its callbacks.
class IAdListener {
public:
    virtual ~IAdListener() = default;

    virtual void OnAdLoadFailed(const Engine::NullableString& adPlaceId) = 0;
    virtual void OnAdLoading(const Engine::NullableString& adPlaceId) = 0;
    virtual void OnAdLoadSuccess(const Engine::NullableString& adPlaceId) = 0;
    virtual void OnAdShowed(const Engine::NullableString& adPlaceId) = 0;
    virtual void OnAdShowFailed(const Engine::NullableString& adPlaceId) = 0;
    virtual void OnAdClicked(const Engine::NullableString& adPlaceId) = 0;
    virtual void OnAdClosed(const Engine::NullableString& adPlaceId) = 0;
    virtual void OnAdRewarded(const Engine::NullableString& adPlaceId) = 0;
    virtual std::string GetAdName() = 0;
    virtual AdType GetAdType() = 0;
    virtual bool CheckInUse() = 0;
    virtual void Dispose() = 0;
};

} // namespace SDK::Ad
