/*
 * Turns each analytics call into a line of text in a log that all recorders share. Calls carrying
 * a map or a boxed value pass through a helper that first keeps the object, and every path ends in
 * Note, which adds the recorder's name, stores the line and then calls the Received hook. The log
 * is static, so its lines outlive the recorders until a caller clears it through the returned
 * reference.
 */
#include "support/corvane/RecordingEventMgr.h"

#include "engine/base/ToText.h"

namespace Testing {
namespace {

std::string TextOf(const Engine::Boxed& value) {
    return value.IsNull() ? "null" : value.ToString();
}

} // namespace

std::vector<std::string>& RecordingEventMgr::Log() {
    static std::vector<std::string> log;
    return log;
}

std::string RecordingEventMgr::Describe(const std::shared_ptr<SDK::ParamMap>& map) {
    if (map == nullptr) {
        return "null";
    }
    std::string text = "{";
    for (const auto& [key, value] : *map) {
        // Text longer than the opening brace means an entry is already there, so two entries give
        // {a=1, b=2} and an empty map gives {}.
        text += (text.size() > 1 ? ", " : "") + key + "=" + TextOf(value);
    }
    return text + "}";
}

void RecordingEventMgr::Note(const std::string& call) {
    const std::string line = m_Name + ": " + call;
    Log().push_back(line);
    // The line is stored first, so an override of Received already finds it at the end of Log().
    Received(line);
}

void RecordingEventMgr::NoteMap(const std::string& call, const std::shared_ptr<SDK::ParamMap>& map) {
    // Null maps are kept too, so maps has one entry for each call that takes a map.
    maps.push_back(map);
    Note(call + " " + Describe(map));
    // Marking after Note keeps the mark out of this recorder's own line, while a recorder handed
    // the same map later does show it.
    if (markMaps && map != nullptr) {
        map->Set("seen_by_" + m_Name, true);
    }
}

void RecordingEventMgr::NoteValue(const std::string& call, const std::string& key, const Engine::Boxed& value) {
    values.push_back(value);
    Note(call + " " + key + "=" + TextOf(value));
}

void RecordingEventMgr::DoConfig(std::shared_ptr<SDK::EventConfig>) {
    Note("DoConfig");
}

void RecordingEventMgr::DoInit() {
    Note("DoInit");
}

void RecordingEventMgr::LogEvent(const std::string& eventName, const std::shared_ptr<SDK::ParamMap>& msg) {
    NoteMap("LogEvent " + eventName, msg);
}

void RecordingEventMgr::LogEvent(const std::string& eventName, const std::string& msg) {
    // The word json tells this overload's lines from those of the map overload.
    Note("LogEvent " + eventName + " json " + msg);
}

void RecordingEventMgr::LogEventByKey(const std::string& eventKey, const std::shared_ptr<SDK::ParamMap>& msg) {
    NoteMap("LogEventByKey " + eventKey, msg);
}

void RecordingEventMgr::SetSuperProperties(const std::string& jsonStr) {
    Note("SetSuperProperties " + jsonStr);
}

void RecordingEventMgr::Login(const std::string& userId) {
    Note("Login " + userId);
}

void RecordingEventMgr::Logout() {
    Note("Logout");
}

void RecordingEventMgr::Identify(const std::string& userId) {
    Note("Identify " + userId);
}

void RecordingEventMgr::user_set(const std::string& key, const Engine::Boxed& value) {
    NoteValue("user_set", key, value);
}

void RecordingEventMgr::user_setOnce(const std::string& key, const Engine::Boxed& value) {
    NoteValue("user_setOnce", key, value);
}

void RecordingEventMgr::user_add(const std::string& key, float value) {
    // The float is boxed on the way in, so values gains an entry here as well.
    NoteValue("user_add", key, value);
}

void RecordingEventMgr::user_append(const std::string& key, const Engine::Boxed& value) {
    NoteValue("user_append", key, value);
}

void RecordingEventMgr::user_unset(std::span<const std::string> key) {
    // Only the address is kept, for comparing identity; it must not be read once the caller's
    // array is gone.
    arrays.push_back(key.data());
    std::string keys;
    for (const std::string& each : key) {
        keys += (keys.empty() ? "" : ",") + each;
    }
    Note("user_unset " + keys);
}

void RecordingEventMgr::user_delete() {
    Note("user_delete");
}

void RecordingEventMgr::LogError(const std::string& msg) {
    Note("LogError " + msg);
}

} // namespace Testing
