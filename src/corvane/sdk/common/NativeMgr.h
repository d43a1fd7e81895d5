#pragma once

#include "corvane/sdk/common/ITyvoConfig.h"
#include "engine/base/Delegate.h"

#include <memory>
#include <string>

namespace SDK::Common {

// The start of the native SDK bridge. The game logic injects its configuration records, one per
// kind, then calls Init: the receiver and the device tools start, the injectors run, each record is
// applied by its kind (the initialisation record goes to the native SDK as JSON text, the ad and
// login records to their managers), the analytics, ad and login managers start and the
// post-initialisation listeners are called. An error ends Init where it is raised and passes to the
// caller. Main thread only.
class NativeMgr {
public:
    static constexpr const char* kSdkEntryClass = "com.tyvo.tyvo_library.SDKHelper";

    static void Init();
    // A null record raises ArgumentNullException; a second record of one kind raises
    // ArgumentException and the first stays.
    static void DoInjectConfig(std::shared_ptr<ITyvoConfig> config);
    static void OnPostInit(Engine::Action<> listener);

    // The iOS path: every registered IAppleBridge gets the text. Start-up does not take it.
    static void InitSDK(const std::string& jsonStr);

    static void ResetForTests();

private:
    friend struct NativeMgrActions;

    static void DoInjectConfig();
    static void DoInitAllSDK();
    static void InitSDK(const std::shared_ptr<ITyvoConfig>& config);
    static void InitAd(const std::shared_ptr<ITyvoConfig>& config);
    static void InitEvent(const std::shared_ptr<ITyvoConfig>& config);
    static void InitLogin(const std::shared_ptr<ITyvoConfig>& config);
};

} // namespace SDK::Common
