/*
 * Builds an asset path from the update setting and an assembly name, by joining the parts and then
 * regularising the result.
 */
#include "launcher/AssemblyLocation.h"

#include "corvane/utils/filesystem/FileSystem.h"

namespace Launcher {
namespace {

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

} // namespace

std::string AssemblyLocation::Of(const Corvane::UpdateSetting& setting, std::string_view assemblyName) {
    // The extension is appended as it stands; no dot is put in.
    const std::string fileName = std::string(assemblyName) + setting.AssemblyTextAssetExtension;
    return *Corvane::Utils::FileSystem::GetRegularPath(Combine({"Assets", setting.AssemblyTextAssetPath, fileName}));
}

std::string AssemblyLocation::Combine(std::initializer_list<std::string_view> parts) {
    std::string path;
    for (const std::string_view part : parts) {
        if (part.empty()) {
            continue;
        }
        if (IsSeparator(part.front())) {
            // A rooted part discards what came before: "Assets", "/Data", "a.bytes" gives
            // "/Data/a.bytes".
            path.clear();
        } else if (!path.empty() && !IsSeparator(path.back())) {
            path += '/';
        }
        path += part;
    }
    return path;
}

} // namespace Launcher
