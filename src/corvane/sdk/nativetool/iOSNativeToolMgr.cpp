/*
 * Answers the device services from the engine's application object and from player preferences,
 * which keep the device id between calls.
 */
#include "corvane/sdk/nativetool/iOSNativeToolMgr.h"

#include "corvane/utils/network/utils/CommonUtils.h"
#include "engine/loop/Application.h"
#include "engine/prefs/Guid.h"
#include "engine/prefs/PlayerPrefs.h"

namespace SDK::NativeTool {

void iOSNativeToolMgr::DoQuitApplication() {
    Engine::Application::Quit();
}

// An empty stored value counts as missing, so it is replaced by a new GUID, which later calls then
// read back.
std::string iOSNativeToolMgr::GetDevicesId() {
    std::string id = Engine::PlayerPrefs::GetString(kDeviceIdKey, "");
    if (Corvane::Utils::Network::CommonUtils::IsNullOrEmpty(id)) {
        id = Engine::Guid::NewGuid().ToString();
    }
    Engine::PlayerPrefs::SetString(kDeviceIdKey, id);
    return id;
}

std::string iOSNativeToolMgr::GetVersionName() {
    return Engine::Application::version();
}

std::string iOSNativeToolMgr::GetCountryCode() {
    const std::string& name = Engine::Application::cultureName();
    // The size test comes first because size() is unsigned: for a one-character name, size() - 2
    // would wrap and substr would throw.
    return name.size() < 2 ? name : name.substr(name.size() - 2);
}

void iOSNativeToolMgr::OpenUrl(const std::string& url) {
    Engine::Application::OpenURL(url);
}

} // namespace SDK::NativeTool
