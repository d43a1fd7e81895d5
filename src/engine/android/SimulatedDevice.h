#pragma once

#include "engine/android/DeviceProfile.h"

#include <string>
#include <vector>

namespace Engine {

// The device's native side: the maker's SDK entry class and device tool class, registered with
// NativeClassRegistry and answering from a DeviceProfile. Like a native SDK, it sends its messages
// to the scene object "NativeReceiver" ("OnNativeCallBack") from a thread of its own. Main thread
// only, apart from that thread.
class SimulatedDevice {
public:
    static constexpr const char* kSdkHelperClass = "com.tyvo.tyvo_library.SDKHelper";
    static constexpr const char* kToolClass = "com.tarsk.unitool.NativeToolMgr";
    static constexpr const char* kReceiverObject = "NativeReceiver";
    static constexpr const char* kReceiverMethod = "OnNativeCallBack";

    // Registers both classes over `profile`, replacing an earlier device.
    static void Install(DeviceProfile profile);
    static const DeviceProfile& Profile();

    // The texts the SDK entry's DoInit received, in order.
    static std::vector<std::string> InitTexts();
    // Whether the tool object's DoKillApp ran; it also quits the application.
    static bool AppKilled();

    // Queues a message for the device's thread to send.
    static void SendFromNative(std::string text);
    // Blocks until the device's thread has sent everything queued so far.
    static void WaitUntilSent();

    // Stops the device's thread and unregisters nothing; NativeClassRegistry has its own reset.
    static void ResetForTests();
};

} // namespace Engine
