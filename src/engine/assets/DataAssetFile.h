#pragma once

#include "engine/assets/ScriptableObject.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Assembly;

// Data assets written as JSON: { "type": "Corvane.UpdateSetting", "fields": { ... } }. The type is
// looked up among the listed data-asset types and created through its factory; its fields are set
// through its field table, as a component's are. A malformed file raises an Exception naming the
// file and the problem.
class DataAssetFile {
public:
    static std::shared_ptr<ScriptableObject> Load(const std::filesystem::path& path);
    static std::shared_ptr<ScriptableObject> LoadText(std::string_view text, const std::string& fileName);

    // Lists every type of the assembly that can be created as a data asset. Kept for the whole run.
    static void Register(const Assembly& assembly);
    static const Type* Find(std::string_view fullName);
};

} // namespace Engine
