#pragma once

#include "engine/loop/Rect.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// What the simulated device answers, read from one JSON object:
//   { "deviceId": "...", "versionCode": 7, "versionName": "1.2.0", "country": "US", "notch": false,
//     "screen": { "width": 1080, "height": 2400 },                      (optional)
//     "safeArea": { "x": 0, "y": 0, "width": 1080, "height": 2320 },   (optional)
//     "messagesAfterInit": [ "YAntiMsg%..." ] }                         (optional)
// Members left out keep the defaults below; unknown members are ignored.
struct DeviceProfile {
    struct ScreenSize {
        int width = 0;
        int height = 0;
    };

    std::string deviceId = "simulated-device";
    std::int32_t versionCode = 1;
    std::string versionName = "1.0.0";
    std::string country = "US";
    bool notch = false;
    std::optional<ScreenSize> screen;
    std::optional<Rect> safeArea;
    // Sent to "NativeReceiver" from the device's own thread once the SDK's DoInit has run.
    std::vector<std::string> messagesAfterInit;

    // A text that is not such an object raises FormatException naming `source`.
    static DeviceProfile Parse(std::string_view text, std::string_view source);
    // A file that cannot be read raises IOException naming it.
    static DeviceProfile Load(const std::string& path);
};

} // namespace Engine
