#pragma once

#include <string>

namespace SDK {

// The bridge's two switches and the resource paths of its configuration assets, which the bridge
// itself never loads.
class NativeConfig {
public:
    // When true, start-up does not call the native SDK. Main thread only.
    static bool IS_EDITOR;
    // The gate of every YLogger line; fixed for the build.
    static constexpr bool LOG_ENABLE = true;

    static constexpr const char* INIT_CONFIG_ANDROID_DEFAULT_NAME = "TYVO_INIT_CONFIG_ANDROID";
    static constexpr const char* INIT_CONFIG_IOS_DEFAULT_NAME = "TYVO_INIT_CONFIG_IOS";
    static constexpr const char* AD_CONFIG_ANDROID_DEFAULT_NAME = "TYVO_AD_CONFIG_ANDROID";
    static constexpr const char* AD_CONFIG_IOS_DEFAULT_NAME = "TYVO_AD_CONFIG_IOS";
    static const std::string ANDROID_INIT_CONFIG_LOAD_PATH;
    static const std::string IOS_INIT_CONFIG_LOAD_PATH;
    static const std::string ANDROID_AD_CONFIG_LOAD_PATH;
    static const std::string IOS_AD_CONFIG_LOAD_PATH;

    static void ResetForTests();
};

} // namespace SDK
