#pragma once

#include "corvane/sdk/common/AdConfig.h"
#include "engine/base/Event.h"

#include <memory>
#include <string>

namespace SDK::Ad {

// The ad manager as far as start-up and native ad messages need it: the AD record of start-up, the
// start-up call, and the entry of native ad events, raised to NativeAdEvents in arrival order.
// Main thread only.
class AdMgr {
public:
    static AdMgr& INSTANCE();

    void DoConfig(std::shared_ptr<AdConfig> config);
    void DoInit();
    const std::shared_ptr<AdConfig>& Config() const noexcept { return m_Config; }

    // (ad name, event name, place id, extra)
    static void OnAdEvent(const std::string& adName, const std::string& eventName, const std::string& adPlaceId,
                          const std::string& extra);
    static Engine::Event<std::string, std::string, std::string, std::string>& NativeAdEvents();

    static void ResetForTests();

private:
    std::shared_ptr<AdConfig> m_Config;
};

} // namespace SDK::Ad
