/*
 * Answers device queries by calling Java methods by name on one tool object, which the constructor
 * fetches and JO holds for every later call. Opening a URL bypasses that object and goes to the
 * engine's application.
 */
#include "corvane/sdk/nativetool/AndroidNativeToolMgr.h"

#include "engine/android/AndroidJavaClass.h"
#include "engine/base/Console.h"
#include "engine/loop/Application.h"

namespace SDK::NativeTool {
namespace {

Engine::AndroidJavaObject ReadToolObject(const char* className) {
    const Engine::AndroidJavaClass toolClass(className);
    return toolClass.GetStaticObject("INSTANCE");
}

} // namespace

// JO is filled in the initialiser list, so a failed lookup leaves no half-made back end behind.
AndroidNativeToolMgr::AndroidNativeToolMgr() : JO(ReadToolObject(JAVA_CLASS)) {}

void AndroidNativeToolMgr::DoInit() {
    Engine::Console::Log("AndroidNativeToolMgr");
    JO.Call("DoInit");
}

bool AndroidNativeToolMgr::IsNotchScreen() {
    return JO.CallBool("IsNotchScreen");
}

// The Java method has a different name, DoKillApp; the string is matched only at run time.
void AndroidNativeToolMgr::DoQuitApplication() {
    JO.Call("DoKillApp");
}

std::string AndroidNativeToolMgr::GetDevicesId() {
    return JO.CallText("GetDevicesId");
}

std::int32_t AndroidNativeToolMgr::GetVersionCode() {
    return JO.CallInt("GetVersionCode");
}

std::string AndroidNativeToolMgr::GetVersionName() {
    return JO.CallText("GetVersionName");
}

std::string AndroidNativeToolMgr::GetCountryCode() {
    return JO.CallText("GetCountryCode");
}

void AndroidNativeToolMgr::OpenUrl(const std::string& url) {
    Engine::Application::OpenURL(url);
}

} // namespace SDK::NativeTool
