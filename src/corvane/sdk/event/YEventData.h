#pragma once

#include "corvane/sdk/common/ParamMap.h"
#include "corvane/sdk/event/YEventEnum.h"

#include <memory>
#include <string>

namespace SDK::Event {

// One analytics call as a value, for the logic's own use; no operation of the bridge takes it.
struct YEventData {
    YEventEnum type = YEventEnum::Common;
    std::string eventName;
    std::shared_ptr<ParamMap> value;
    std::string userId;
    bool toOfficial = false;
    bool isOnce = false;
};

} // namespace SDK::Event
