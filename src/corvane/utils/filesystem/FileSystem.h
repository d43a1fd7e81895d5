#pragma once

#include "engine/base/NullableString.h"

namespace Corvane::Utils {

// Path normalisation. Every operation answers null for a null path.
class FileSystem {
public:
    // Every backslash becomes a slash.
    static Engine::NullableString ConvertPathToUnix(const Engine::NullableString& path);
    static Engine::NullableString GetRegularPath(const Engine::NullableString& path);
    // A path under the application's data path becomes "Assets" followed by the rest of it; a path
    // that already begins with "Assets" only has its backslashes replaced. Any other path still gets
    // "Assets" put in front, once every occurrence of the data path is taken out.
    static Engine::NullableString GetRelativeAssetPath(const Engine::NullableString& path);
};

} // namespace Corvane::Utils
