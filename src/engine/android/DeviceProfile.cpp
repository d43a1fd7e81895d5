/*
 * Reads a device profile from JSON, checking the kind and range of the members it knows. Load
 * reads the file whole and hands it to Parse, which picks members out through a ProfileReader; a
 * nested object gets its own reader with the same source name for errors. The first member that
 * does not fit raises, so a caller gets a whole profile or none.
 */
#include "engine/android/DeviceProfile.h"

#include "engine/base/Exception.h"
#include "engine/io/JsonReader.h"

#include <fstream>
#include <limits>
#include <sstream>

namespace Engine {
namespace {

std::string SourceName(std::string_view source) {
    return "Device profile " + std::string(source);
}

// Views one JSON object without owning it: m_Json is a reference and m_Source a view, so the
// parsed document and the source name must outlive the reader and those made by Object.
class ProfileReader {
public:
    ProfileReader(const Json& json, std::string_view source) : m_Json(json), m_Source(source) {}

    template <class T>
    void Read(std::string_view name, T& value) const {
        // An absent or null member leaves value untouched, which is how the struct's defaults
        // survive.
        const auto it = m_Json.find(name);
        if (it == m_Json.end() || it->is_null()) {
            return;
        }
        value = As<T>(*it, name);
    }

    template <class T>
    T As(const Json& json, std::string_view name) const {
        if constexpr (std::is_same_v<T, bool>) {
            Require(json.is_boolean(), name, "a boolean");
        } else if constexpr (std::is_same_v<T, std::string>) {
            Require(json.is_string(), name, "a text");
        } else if constexpr (std::is_floating_point_v<T>) {
            Require(json.is_number(), name, "a number");
        } else {
            // The kind test comes first and guards the reads after it, so 7.5 or a quoted "7" is
            // refused, not converted. Reading 64 bits before comparing lets 2147483648 show as one
            // above the 32-bit maximum.
            Require(json.is_number_integer() && json.get<std::int64_t>() >= std::numeric_limits<T>::min() &&
                        json.get<std::int64_t>() <= std::numeric_limits<T>::max(),
                    name, "a 32-bit whole number");
        }
        return json.get<T>();
    }

    ProfileReader Object(std::string_view name) const {
        // A missing name makes at() raise the JSON library's own error, so ask Has first, as Parse
        // does.
        const Json& json = m_Json.at(name);
        Require(json.is_object(), name, "an object");
        return ProfileReader(json, m_Source);
    }

    bool Has(std::string_view name) const {
        const auto it = m_Json.find(name);
        return it != m_Json.end() && !it->is_null();
    }

    std::vector<std::string> Texts(std::string_view name) const {
        std::vector<std::string> texts;
        if (!Has(name)) {
            return texts;
        }
        const Json& json = m_Json.at(name);
        Require(json.is_array(), name, "a list of texts");
        for (const Json& element : json) {
            // Errors in an element carry the list's name. A null element is refused, although a
            // null list counts as left out.
            texts.push_back(As<std::string>(element, name));
        }
        return texts;
    }

    void Require(bool ok, std::string_view name, std::string_view kind) const {
        if (!ok) {
            throw FormatException(SourceName(m_Source) + ": '" + std::string(name) + "' must be " + std::string(kind) +
                                  ".");
        }
    }

private:
    const Json& m_Json;
    std::string_view m_Source;
};

} // namespace

DeviceProfile DeviceProfile::Parse(std::string_view text, std::string_view source) {
    const Json json = JsonReader::Parse(text, SourceName(source));
    if (!json.is_object()) {
        throw FormatException(SourceName(source) + ": not a JSON object.");
    }
    const ProfileReader reader(json, source);
    DeviceProfile profile;
    reader.Read("deviceId", profile.deviceId);
    reader.Read("versionCode", profile.versionCode);
    reader.Read("versionName", profile.versionName);
    reader.Read("country", profile.country);
    reader.Read("notch", profile.notch);
    if (reader.Has("screen")) {
        const ProfileReader screen = reader.Object("screen");
        // Both sides start at 0, so a screen that gives only a width of 1080 is read as 1080 by 0
        // and refused below.
        ScreenSize size;
        screen.Read("width", size.width);
        screen.Read("height", size.height);
        screen.Require(size.width > 0 && size.height > 0, "screen", "a positive width and height");
        profile.screen = size;
    }
    if (reader.Has("safeArea")) {
        const ProfileReader area = reader.Object("safeArea");
        Rect rect;
        area.Read("x", rect.x);
        area.Read("y", rect.y);
        area.Read("width", rect.width);
        area.Read("height", rect.height);
        // Unlike the screen, an area of zero width or height passes, and x and y may be negative.
        area.Require(rect.width >= 0 && rect.height >= 0, "safeArea", "a rectangle of no negative size");
        profile.safeArea = rect;
    }
    profile.messagesAfterInit = reader.Texts("messagesAfterInit");
    return profile;
}

DeviceProfile DeviceProfile::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw IOException("Device profile " + path + " cannot be read.");
    }
    std::ostringstream text;
    // An empty file leaves the text empty and goes on to Parse.
    text << file.rdbuf();
    if (file.bad()) {
        throw IOException("Device profile " + path + " cannot be read.");
    }
    return Parse(text.str(), path);
}

} // namespace Engine
