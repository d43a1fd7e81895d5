#pragma once

#include "corvane/sdk/nativetool/INativeToolMgr.h"
#include "engine/android/AndroidJavaObject.h"

namespace SDK::NativeTool {

// The device services of the maker's native tool object, read once from the tool class's static
// field "INSTANCE" when this back end is made. Native errors pass to the caller.
class AndroidNativeToolMgr final : public INativeToolMgr {
public:
    AndroidNativeToolMgr();

    // Writes "AndroidNativeToolMgr" to the console whatever the SDK log switch says.
    void DoInit() override;
    bool IsNotchScreen() override;
    void DoQuitApplication() override;
    std::string GetDevicesId() override;
    std::int32_t GetVersionCode() override;
    std::string GetVersionName() override;
    std::string GetCountryCode() override;
    // The platform opens it; the tool object is not asked.
    void OpenUrl(const std::string& url) override;
    void FixEnableAudioWhenMuted() override {}

private:
    static constexpr const char* JAVA_CLASS = "com.tarsk.unitool.NativeToolMgr";

    Engine::AndroidJavaObject JO;
};

} // namespace SDK::NativeTool
