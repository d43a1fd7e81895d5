/*
 * Moves whole files between the file system and byte vectors, using binary streams so that no line
 * ending is translated. Stream errors are turned into IOException, with opening checked apart from
 * the transfer.
 */
#include "engine/io/File.h"

#include "engine/base/Exception.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Engine {

bool File::Exists(const std::string& path) {
    std::error_code error;
    // The error_code overload makes a failed lookup, such as a missing file, answer false instead
    // of throwing.
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::vector<std::uint8_t> File::ReadAllBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw IOException("Could not open file '" + path + "' for reading.");
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        throw IOException("Could not read file '" + path + "'.");
    }
    return bytes;
}

void File::WriteAllBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        throw IOException("Could not open file '" + path + "' for writing.");
    }
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so it must come before the check; left to the
    // destructor, a failed flush would go unnoticed.
    out.close();
    if (!out) {
        throw IOException("Could not write file '" + path + "'.");
    }
}

} // namespace Engine
