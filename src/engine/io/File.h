#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// Whole-file reads and writes on the device's file system. Failures raise IOException naming the path.
class File {
public:
    // True for an existing regular file (a folder is not one); never raises.
    static bool Exists(const std::string& path);
    static std::vector<std::uint8_t> ReadAllBytes(const std::string& path);
    // Creates the file or replaces its content.
    static void WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes);
};

} // namespace Engine
