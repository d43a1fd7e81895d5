/*
 * Brings an event to a map of texts and hands it to the installed sink. JSON text is parsed into a
 * ParamMap and passed to the overload for boxed values, which converts each value and calls the
 * overload for texts, where the sink is invoked. The sink is one static shared by all instances,
 * and while it is empty an event ends there without effect. The other operations have empty
 * bodies.
 */
#include "corvane/sdk/event/AFPlatformEventMgr.h"

#include "corvane/utils/json/JsonUtil.h"
#include "engine/base/StandardOutput.h"

#include <exception>
#include <optional>
#include <utility>

namespace SDK::Event {
namespace {

AFPlatformEventMgr::Sink& CurrentSink() {
    static AFPlatformEventMgr::Sink sink;
    return sink;
}

// The value's text form; none for a missing value or one whose conversion raises, which the
// service would only drop.
std::optional<std::string> TextOf(const Engine::Boxed& value) {
    if (value.IsNull()) {
        return std::nullopt;
    }
    try {
        return value.ToString();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

void AFPlatformEventMgr::DoConfig(std::shared_ptr<EventConfig>) {}

void AFPlatformEventMgr::DoInit() {}

void AFPlatformEventMgr::LogEvent(const std::string& eventName, const std::shared_ptr<ParamMap>& msg) {
    // Created even when msg is null, so the sink receives an empty map rather than a null pointer.
    auto texts = std::make_shared<TextMap>();
    if (msg != nullptr) {
        for (const auto& [key, value] : *msg) {
            // Entries without a text form are left out and the rest keep their order: from {"a":
            // 5, "b": null} only "a" goes on.
            if (std::optional<std::string> text = TextOf(value)) {
                texts->Set(key, std::move(*text));
            }
        }
    }
    LogEvent(eventName, texts);
}

void AFPlatformEventMgr::LogEvent(const std::string& eventName, const std::string& msg) {
    // The try block also covers the conversion and the sink, so an exception from the sink is
    // printed here too. The bare throw passes the original exception on to the caller with its
    // type intact.
    try {
        LogEvent(eventName, Corvane::Utils::JsonUtil::ToObject<std::shared_ptr<ParamMap>>(msg));
    } catch (const std::exception& error) {
        Engine::StandardOutput::WriteLine(error.what());
        throw;
    }
}

void AFPlatformEventMgr::LogEvent(const std::string& eventName, const std::shared_ptr<TextMap>& msg) {
    if (const Sink& sink = CurrentSink()) {
        sink(eventName, msg);
    }
}

void AFPlatformEventMgr::LogEventByKey(const std::string&, const std::shared_ptr<ParamMap>&) {}

void AFPlatformEventMgr::SetSuperProperties(const std::string&) {}

void AFPlatformEventMgr::Login(const std::string&) {}

void AFPlatformEventMgr::Logout() {}

void AFPlatformEventMgr::Identify(const std::string&) {}

void AFPlatformEventMgr::user_set(const std::string&, const Engine::Boxed&) {}

void AFPlatformEventMgr::user_setOnce(const std::string&, const Engine::Boxed&) {}

void AFPlatformEventMgr::user_add(const std::string&, float) {}

void AFPlatformEventMgr::user_append(const std::string&, const Engine::Boxed&) {}

void AFPlatformEventMgr::user_unset(std::span<const std::string>) {}

void AFPlatformEventMgr::user_delete() {}

void AFPlatformEventMgr::LogError(const std::string&) {}

void AFPlatformEventMgr::SetSinkForTests(Sink sink) {
    CurrentSink() = std::move(sink);
}

void AFPlatformEventMgr::ResetForTests() {
    // An empty sink tests false in LogEvent, which returns to the state before any sink was
    // installed.
    CurrentSink() = nullptr;
}

} // namespace SDK::Event
