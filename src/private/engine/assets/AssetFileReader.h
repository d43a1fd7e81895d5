#pragma once

#include "engine/assets/IResourceProvider.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Turns a file into the asset its ending says it holds: ".prefab.json" files are templates (see
// SceneFile), ".asset.json" files data assets (see DataAssetFile), ".bytes", ".txt" and ".json"
// files text assets, ".png", ".jpg" and ".jpeg" files textures, or sprites when a sprite is asked for,
// ".wav", ".ogg" and ".flac" files decoded audio clips, ".mixer.json" files audio mixers.
class AssetFileReader {
public:
    // The asset in file for a load of type; an error text naming `shownAs` instead when the file
    // cannot be read or has no known ending.
    static ProvidedAsset Read(const std::filesystem::path& file, std::string_view shownAs, const Type& type);
    // The endings of asset files, each before any ending it ends with.
    static const std::vector<std::string>& Endings();
    // The file's name without its asset ending: "HotFix.dll" for "HotFix.dll.bytes".
    static std::string AssetName(std::string_view fileName);
};

} // namespace Engine
