#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Key-value texts kept across runs in one JSON object, "prefs.json" under the application's
// persistent data folder. The file is read at first use (again after the folder changes) and every
// change is written at once, to a temporary file renamed over the old one, so a crash leaves either
// the old file or the new one, never half of one. A file that cannot be read as such an object
// reads as empty, with a console warning, and the next change rewrites it whole. Main thread only.
class PlayerPrefs {
public:
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    static std::string FilePath();

    // Forgets what was read; the file stays.
    static void ResetForTests();
};

} // namespace Engine
