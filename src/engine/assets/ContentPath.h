#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Files named by a path under a folder, refusing every way out of it: "..", absolute paths, and
// symbolic links that lead outside.
class ContentPath {
public:
    // Names joined by "/": none empty, "." or "..", and no backslash or zero byte anywhere.
    static bool IsPlain(std::string_view relative);
    // The file relative names inside root, links followed; none when that would be outside root.
    // The file need not exist.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root, std::string_view relative);
    // Why Resolve answers none, to finish "The location '<relative>' ...": "is outside the content
    // folder." or "is a loop of symbolic links.".
    static std::string WhyRefused(const std::filesystem::path& root, std::string_view relative);
};

} // namespace Engine
