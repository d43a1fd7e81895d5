#pragma once

#include "engine/base/NullableString.h"

#include <string>

namespace Corvane {

class SettingsUtils {
public:
    // Resources are never downloaded: the path is empty for every file name, null included.
    static std::string GetResDownloadPath(const Engine::NullableString& fileName = "");
};

} // namespace Corvane
