#pragma once

#include "corvane/sdk/ad/AdEventType.h"
#include "corvane/sdk/ad/AdType.h"
#include "corvane/sdk/ad/YAdLoadFailedMsg.h"
#include "corvane/sdk/ad/YAdRevenuePainedMsg.h"
#include "engine/base/NullableString.h"

#include <memory>
#include <utility>

namespace SDK::Ad {

// One ad event as every listener receives it. The failure and revenue details stay null: neither the
// native messages nor the simulated back end carry them.
struct YAdCallBack {
    // The extra text of a native message is accepted and not kept.
    YAdCallBack(AdType type, AdEventType adEventType, Engine::NullableString placeId,
                [[maybe_unused]] const Engine::NullableString& extra = "")
        : adPlaceId(std::move(placeId)), eventType(adEventType), adType(type) {}

    const Engine::NullableString adPlaceId;
    const AdEventType eventType;
    const std::shared_ptr<const YAdLoadFailedMsg> msg;
    const std::shared_ptr<const YAdRevenuePainedMsg> revenueMsg;
    const AdType adType;
};

} // namespace SDK::Ad
