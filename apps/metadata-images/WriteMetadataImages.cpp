// Writes the metadata image of each ahead-of-time assembly, as the text assets the start-up loader
// reads: <folder>/<name><extension>. The assemblies are those named after the folder, or else those
// the default settings name.

#include "corvane/modules/settings/UpdateSetting.h"
#include "engine/hotupdate/MetadataImage.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// An image names its assembly as the runtime knows it, without the file's ".dll".
std::string AssemblyName(std::string_view fileName) {
    constexpr std::string_view suffix = ".dll";
    if (fileName.ends_with(suffix)) {
        fileName.remove_suffix(suffix.size());
    }
    return std::string(fileName);
}

bool WriteImage(const std::filesystem::path& path, std::string_view fileName) {
    const auto bytes = Engine::HotUpdate::MetadataImage::Write(AssemblyName(fileName));
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " FOLDER [ASSEMBLY.dll...]\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const Corvane::UpdateSetting defaults;
    const std::vector<std::string> names =
        argc > 2 ? std::vector<std::string>(argv + 2, argv + argc) : defaults.AOTMetaAssemblies;
    for (const std::string& name : names) {
        const auto path = folder / (name + defaults.AssemblyTextAssetExtension);
        if (!WriteImage(path, name)) {
            std::cerr << "cannot write " << path.string() << "\n";
            return 1;
        }
    }
    return 0;
}
