/*
 * Answers each request for a download path with an empty string.
 */
#include "corvane/modules/settings/SettingsUtils.h"

namespace Corvane {

std::string SettingsUtils::GetResDownloadPath(const Engine::NullableString&) {
    return {};
}

} // namespace Corvane
