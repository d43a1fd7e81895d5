#include "engine/prefs/PlayerPrefs.h"

#include "engine/base/Console.h"
#include "engine/base/Exception.h"
#include "engine/io/JsonReader.h"
#include "engine/loop/Application.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace Engine {
namespace {

using Values = std::map<std::string, std::string, std::less<>>;

struct Store {
    std::optional<std::string> loadedFrom;
    Values values;
};

Store& State() {
    static Store store;
    return store;
}

std::optional<Values> ReadValues(const std::string& text) {
    // Preferences are one flat object; nothing nested is read at all.
    const auto flat = [](int depth, Json::parse_event_t, Json&) {
        return depth <= 1;
    };
    const Json json = Json::parse(text, flat, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, value] : json.items()) {
        if (!value.is_string()) {
            return std::nullopt;
        }
        values.emplace(key, value.get<std::string>());
    }
    return values;
}

Values Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return {};
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::optional<Values> values = ReadValues(text.str());
    if (!values) {
        Console::LogWarning("PlayerPrefs: " + path + " is not a preferences file; starting from none.");
        return {};
    }
    return *values;
}

Values& Current() {
    Store& store = State();
    const std::string path = PlayerPrefs::FilePath();
    if (store.loadedFrom != path) {
        store.values = Load(path);
        store.loadedFrom = path;
    }
    return store.values;
}

void Save() {
    const std::string path = PlayerPrefs::FilePath();
    Json json = Json::object();
    for (const auto& [key, value] : Current()) {
        json[key] = value;
    }
    const std::string text = json.dump(2, ' ', false, Json::error_handler_t::replace);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::string temporary = path + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        file.flush();
        if (!file) {
            std::remove(temporary.c_str());
            throw IOException("PlayerPrefs: cannot write " + temporary);
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::remove(temporary.c_str());
        throw IOException("PlayerPrefs: cannot replace " + path + ": " + error.message());
    }
}

} // namespace

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const Values& values = Current();
    const auto it = values.find(key);
    return it == values.end() ? std::string(defaultValue) : it->second;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Current()[std::string(key)] = std::string(value);
    Save();
}

bool PlayerPrefs::HasKey(std::string_view key) {
    return Current().contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Values& values = Current();
    const auto it = values.find(key);
    if (it == values.end()) {
        return;
    }
    values.erase(it);
    Save();
}

void PlayerPrefs::DeleteAll() {
    Current().clear();
    Save();
}

std::string PlayerPrefs::FilePath() {
    return (std::filesystem::path(Application::persistentDataPath()) / "prefs.json").generic_string();
}

void PlayerPrefs::ResetForTests() {
    State() = Store{};
}

} // namespace Engine
