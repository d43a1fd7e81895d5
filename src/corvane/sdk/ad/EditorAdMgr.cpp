/*
 * Simulates the ad back end by answering each load, show and hide request with a fixed list of ad
 * events, sent to AdMgr::OnAdEvent before the request returns. The request methods differ only in
 * the ad kind and the events they hand to Report, which does the sending. Nothing is remembered
 * between calls, so showing a placement that was not loaded gives the same events as showing a
 * loaded one.
 */
#include "corvane/sdk/ad/EditorAdMgr.h"

#include "corvane/sdk/ad/AdEventTypeHelper.h"
#include "corvane/sdk/ad/AdMgr.h"

#include <initializer_list>

namespace SDK::Ad {
namespace {

// The events go by name, as a native message would bring them.
void Report(AdType type, std::initializer_list<AdEventType> events, const Engine::NullableString& adPlaceId) {
    // Events go out in list order, so the order a caller writes them in is the order AdMgr gets
    // them.
    for (const AdEventType event : events) {
        AdMgr::OnAdEvent(type, Engine::NullableString(AdEventTypeHelper::GetEventName(event)), adPlaceId);
    }
}

} // namespace

void EditorAdMgr::DoInit() {
    AdMgr::OnAdInitSuccess();
}

void EditorAdMgr::LoadRewardAd(const Engine::NullableString& adPlaceId) {
    Report(AdType::REWARD, {AdEventType::ON_AD_LOADED}, adPlaceId);
}

void EditorAdMgr::ShowRewardAd(const Engine::NullableString& adPlaceId) {
    // The reward is reported before the close, so logic that settles up on the close already knows
    // of it.
    Report(AdType::REWARD, {AdEventType::ON_AD_SHOWED, AdEventType::ON_AD_REWARDED, AdEventType::ON_AD_CLOSED},
           adPlaceId);
}

void EditorAdMgr::LoadBannerAd(const Engine::NullableString& adPlaceId) {
    Report(AdType::BANNER, {AdEventType::ON_AD_LOADED}, adPlaceId);
}

// No close follows the show: the banner counts as open until HideBannerAd reports ON_AD_CLOSED.
void EditorAdMgr::ShowBannerAd(const Engine::NullableString& adPlaceId) {
    Report(AdType::BANNER, {AdEventType::ON_AD_SHOWED}, adPlaceId);
}

void EditorAdMgr::HideBannerAd(const Engine::NullableString& adPlaceId) {
    Report(AdType::BANNER, {AdEventType::ON_AD_CLOSED}, adPlaceId);
}

void EditorAdMgr::LoadInterAd(const Engine::NullableString& adPlaceId) {
    Report(AdType::INTER, {AdEventType::ON_AD_LOADED}, adPlaceId);
}

void EditorAdMgr::ShowInterAd(const Engine::NullableString& adPlaceId) {
    Report(AdType::INTER, {AdEventType::ON_AD_SHOWED, AdEventType::ON_AD_CLOSED}, adPlaceId);
}

void EditorAdMgr::LoadNativeAd(const Engine::NullableString& adPlaceId) {
    Report(AdType::NATIVE, {AdEventType::ON_AD_LOADED}, adPlaceId);
}

void EditorAdMgr::ShowNativeAd(const Engine::NullableString& adPlaceId) {
    Report(AdType::NATIVE, {AdEventType::ON_AD_SHOWED, AdEventType::ON_AD_CLOSED}, adPlaceId);
}

void EditorAdMgr::HideNativeAd(const Engine::NullableString& adPlaceId) {
    Report(AdType::NATIVE, {AdEventType::ON_AD_CLOSED}, adPlaceId);
}

} // namespace SDK::Ad
