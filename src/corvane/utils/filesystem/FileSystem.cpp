#include "corvane/utils/filesystem/FileSystem.h"

#include "engine/loop/Application.h"

#include <algorithm>
#include <string>

namespace Corvane::Utils {
namespace {

// Every occurrence in the original text, left to right; pieces that meet once one is taken out do not
// form a new one. An empty part takes nothing out.
std::string RemoveAll(const std::string& text, const std::string& part) {
    if (part.empty()) {
        return text;
    }
    std::string rest;
    std::size_t from = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, from)) {
        rest.append(text, from, at - from);
        from = at + part.size();
    }
    rest.append(text, from);
    return rest;
}

} // namespace

Engine::NullableString FileSystem::ConvertPathToUnix(const Engine::NullableString& path) {
    if (path.IsNull()) {
        return nullptr;
    }
    std::string unix = *path;
    std::replace(unix.begin(), unix.end(), '\\', '/');
    return unix;
}

Engine::NullableString FileSystem::GetRegularPath(const Engine::NullableString& path) {
    return ConvertPathToUnix(path);
}

Engine::NullableString FileSystem::GetRelativeAssetPath(const Engine::NullableString& path) {
    Engine::NullableString unix = ConvertPathToUnix(path);
    if (unix.IsNull() || unix->starts_with("Assets")) {
        return unix;
    }
    return "Assets" + RemoveAll(*unix, Engine::Application::dataPath());
}

} // namespace Corvane::Utils
