/*
 * Judges a relative path in two stages: IsPlain looks at the text alone, then Resolve follows
 * links on disk and compares the result with the real root. Neither is enough alone, since "a/b"
 * is plain text yet leads out when "a" is a link to elsewhere. WhyRefused works the reason out
 * again from the path, so it suits a path that Resolve has just refused.
 */
#include "engine/assets/ContentPath.h"

#include <algorithm>
#include <system_error>

namespace Engine {
namespace {

// Compares whole names, not characters: "/data/res" contains "/data/res/a" but not "/data/res2".
// The root itself counts as within.
bool IsWithin(const std::filesystem::path& root, const std::filesystem::path& path) {
    return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

} // namespace

bool ContentPath::IsPlain(std::string_view relative) {
    if (relative.empty() || relative.find('\\') != std::string_view::npos ||
        relative.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t end = relative.find('/', start);
        const std::string_view name = relative.substr(start, end == std::string_view::npos ? end : end - start);
        // An empty name catches a leading "/", a doubled one as in "a//b", and a trailing one: for
        // "a/" start becomes 2, the size, where substr still gives "".
        if (name.empty() || name == "." || name == "..") {
            return false;
        }
        if (end == std::string_view::npos) {
            return true;
        }
        start = end + 1;
    }
}

std::optional<std::filesystem::path> ContentPath::Resolve(const std::filesystem::path& root,
                                                          std::string_view relative) {
    if (!IsPlain(relative)) {
        return std::nullopt;
    }
    std::error_code error;
    std::filesystem::path base = std::filesystem::weakly_canonical(root, error);
    if (error) {
        return std::nullopt;
    }
    // A path ending in a separator has an empty last name, which IsWithin would look for in the
    // file's path and not find.
    if (!base.has_filename()) {
        base = base.parent_path();
    }
    // Follows every link of the part that exists, so a link leading out shows as a path outside.
    std::filesystem::path file = std::filesystem::weakly_canonical(base / std::filesystem::path(relative), error);
    if (error || !IsWithin(base, file)) {
        return std::nullopt;
    }
    return file;
}

std::string ContentPath::WhyRefused(const std::filesystem::path& root, std::string_view relative) {
    if (IsPlain(relative)) {
        std::error_code error;
        static_cast<void>(std::filesystem::weakly_canonical(root / std::filesystem::path(relative), error));
        if (error == std::errc::too_many_symbolic_link_levels) {
            return "is a loop of symbolic links.";
        }
    }
    return "is outside the content folder.";
}

} // namespace Engine
