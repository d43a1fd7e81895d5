#pragma once

#include <cstdint>
#include <optional>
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
    // "<path>: the file cannot be read: <reason>." when the file cannot be opened (missing, no
    // permission, a loop of links) or is no regular file (a folder, a FIFO, a device, a socket).
    // Such a file is refused at once: nothing waits for a FIFO's writer.
    static std::string ReadAllText(const std::string& path);
    // The same read without raising: the reason the file cannot be read ("it is a FIFO, not a
    // regular file"), or none with the content in text.
    static std::optional<std::string> TryReadAllText(const std::string& path, std::string& text);
    // Creates the file or replaces its content.
    static void WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes);
};

} // namespace Engine
