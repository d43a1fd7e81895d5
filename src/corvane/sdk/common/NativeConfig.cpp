/*
 * Defines the editor switch and builds the asset paths by joining a platform folder to a default
 * asset name.
 */
#include "corvane/sdk/common/NativeConfig.h"

namespace SDK {
namespace {

constexpr const char* kAndroidFolder = "TyvoSdkConfig/Android";
constexpr const char* kIosFolder = "TyvoSdkConfig/iOS";

std::string Join(const char* folder, const char* name) {
    // The folder becomes a std::string first, because two C strings cannot be added with +.
    return std::string(folder) + "/" + name;
}

} // namespace

bool NativeConfig::IS_EDITOR = false;
// Gives "TyvoSdkConfig/Android/TYVO_INIT_CONFIG_ANDROID". The paths are filled during static
// initialisation, so a static initialiser in another source file must not rely on them.
const std::string NativeConfig::ANDROID_INIT_CONFIG_LOAD_PATH = Join(kAndroidFolder, INIT_CONFIG_ANDROID_DEFAULT_NAME);
const std::string NativeConfig::IOS_INIT_CONFIG_LOAD_PATH = Join(kIosFolder, INIT_CONFIG_IOS_DEFAULT_NAME);
const std::string NativeConfig::ANDROID_AD_CONFIG_LOAD_PATH = Join(kAndroidFolder, AD_CONFIG_ANDROID_DEFAULT_NAME);
const std::string NativeConfig::IOS_AD_CONFIG_LOAD_PATH = Join(kIosFolder, AD_CONFIG_IOS_DEFAULT_NAME);

void NativeConfig::ResetForTests() {
    IS_EDITOR = false;
}

} // namespace SDK
