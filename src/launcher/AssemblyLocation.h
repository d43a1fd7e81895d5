#pragma once

#include "corvane/modules/settings/UpdateSetting.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace Launcher {

// Where the start-up loader finds the text asset that holds an assembly or a metadata image.
class AssemblyLocation {
public:
    // "Assets", the setting's folder and the name with the setting's extension, joined as a path
    // and written with forward slashes only.
    static std::string Of(const Corvane::UpdateSetting& setting, std::string_view assemblyName);

private:
    // Joins the parts with "/" unless the part before already ends in a separator. A part that
    // begins with one is rooted and starts the path again; empty parts add nothing. Settings may
    // be written on a desktop whose separator is the backslash, so "\" counts as one too.
    static std::string Combine(std::initializer_list<std::string_view> parts);
};

} // namespace Launcher
