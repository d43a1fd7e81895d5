/*
 * Lets callers use device services without knowing which platform answers; every service is pure
 * virtual, so a back end with nothing to do must still override it.
 */
#pragma once

#include <cstdint>
#include <string>

namespace SDK::NativeTool {

// The device services offered to the game logic.
class INativeToolMgr {
public:
    // Needed because an owner may delete a back end through this interface.
    virtual ~INativeToolMgr() = default;
    virtual void DoInit() = 0;
    virtual bool IsNotchScreen() = 0;
    virtual void DoQuitApplication() = 0;
    virtual std::string GetDevicesId() = 0;
    virtual std::int32_t GetVersionCode() = 0;
    virtual std::string GetVersionName() = 0;
    virtual std::string GetCountryCode() = 0;
    virtual void OpenUrl(const std::string& url) = 0;
    virtual void FixEnableAudioWhenMuted() = 0;
};

} // namespace SDK::NativeTool
