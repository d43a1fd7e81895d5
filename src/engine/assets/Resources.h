#pragma once

#include "engine/scene/Object.h"

#include <filesystem>
#include <string_view>

namespace Engine {

// The built-in resources: assets shipped with the app in one folder, loaded at once by their path
// under it, with or without the file's ending ("UI/Loading" finds "UI/Loading.prefab.json"). A
// resource is read once and kept for the run. Main thread only.
class Resources {
public:
    static void SetFolder(std::filesystem::path folder);
    static const std::filesystem::path& Folder();

    // Null when there is no such file, when it holds no T, and for a path that would leave the
    // folder; a file that exists but cannot be read also writes the reason to the console.
    template <class T>
    static T* Load(std::string_view path) {
        return dynamic_cast<T*>(Load(path, TypeOf<T>()));
    }
    static Object* Load(std::string_view path, const Type& type);

    // The engine's sweep of assets nothing uses. Every asset here has an owner that knows when
    // it is used (the store's operations, the built-in cache), so the sweep only counts its calls.
    static void UnloadUnusedAssets();
    static int UnloadUnusedAssetsCount();

    // Forgets the folder, the resources read and the count.
    static void ResetForTests();

private:
    struct State;
    static State& GetState();
};

} // namespace Engine
