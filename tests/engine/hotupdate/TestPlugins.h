/*
 * Locates the libraries built for the plugin tests and reads them whole into memory; the name
 * Alpha becomes Alpha.so under CORVANE_TEST_PLUGIN_FOLDER.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace Testing {

inline std::string TestPluginPath(const std::string& name) {
    // The macro must be a string literal, since it is joined to "/" at compile time.
    return CORVANE_TEST_PLUGIN_FOLDER "/" + name + ".so";
}

// The bytes of a library built from plugins/<name>.plugin.cpp.
inline std::vector<std::uint8_t> TestPluginBytes(const std::string& name) {
    std::ifstream file(TestPluginPath(name), std::ios::binary);
    if (!file) {
        throw std::runtime_error("missing test plugin " + TestPluginPath(name));
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace Testing
