#pragma once

#include "corvane/sdk/nativetool/INativeToolMgr.h"

namespace SDK::NativeTool {

// The device services without a native tool object. Nothing wires it in: NativeToolMgr always uses
// the Android back end.
class iOSNativeToolMgr final : public INativeToolMgr {
public:
    void DoInit() override {}
    bool IsNotchScreen() override { return false; }
    void DoQuitApplication() override;
    // The id stored under "tyvo_uuid", made and stored first when there is none; stored again on
    // every call.
    std::string GetDevicesId() override;
    std::int32_t GetVersionCode() override { return 0; }
    std::string GetVersionName() override;
    // The last two characters of the current culture's name ("US" for "en-US"); a shorter name whole.
    std::string GetCountryCode() override;
    void OpenUrl(const std::string& url) override;
    void FixEnableAudioWhenMuted() override {}

    static constexpr const char* kDeviceIdKey = "tyvo_uuid";
};

} // namespace SDK::NativeTool
