#pragma once

#include "corvane/sdk/nativetool/INativeToolMgr.h"

#include <memory>

namespace SDK::NativeTool {

// The device services, each forwarded to the one back end, which is always AndroidNativeToolMgr.
// INSTANCE makes both at its first use; when making the back end raises (no native tool class, say),
// that error is raised again by every later use for the rest of the run. Main thread only.
class NativeToolMgr final : public INativeToolMgr {
public:
    static NativeToolMgr& INSTANCE();

    void DoInit() override { MGR().DoInit(); }
    bool IsNotchScreen() override { return MGR().IsNotchScreen(); }
    void DoQuitApplication() override { MGR().DoQuitApplication(); }
    std::string GetDevicesId() override { return MGR().GetDevicesId(); }
    std::int32_t GetVersionCode() override { return MGR().GetVersionCode(); }
    std::string GetVersionName() override { return MGR().GetVersionName(); }
    std::string GetCountryCode() override { return MGR().GetCountryCode(); }
    void OpenUrl(const std::string& url) override { MGR().OpenUrl(url); }
    void FixEnableAudioWhenMuted() override { MGR().FixEnableAudioWhenMuted(); }

    static void ResetForTests();

private:
    static INativeToolMgr& MGR();
};

} // namespace SDK::NativeTool
