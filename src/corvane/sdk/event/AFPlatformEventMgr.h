#pragma once

#include "corvane/sdk/event/IEventMgr.h"

#include <functional>
#include <memory>
#include <span>
#include <string>

namespace SDK::Event {

// The attribution service's platform side, one implementation for Android and iOS: event
// parameters become texts and go to the text-map LogEvent, the hand-over point. No client of the
// service is part of this system, so the hand-over delivers nothing; every other operation does
// nothing either. Main thread only.
class AFPlatformEventMgr : public IEventMgr {
public:
    // What the hand-over does with an event: nothing, unless a test looks on.
    using Sink = std::function<void(const std::string& eventName, const std::shared_ptr<TextMap>& msg)>;

    void DoConfig(std::shared_ptr<EventConfig> config) override;
    void DoInit() override;
    // Each entry with its value's text form (numbers culture-invariant, "True"/"False"), in order;
    // an entry whose value is missing or has no text form is left out. A null map gives an empty one.
    void LogEvent(const std::string& eventName, const std::shared_ptr<ParamMap>& msg = nullptr) override;
    // The JSON text of a map, read without raising: text that is no JSON map is logged by the
    // JSON helper and sent as an empty map. An error raised on the way is written to standard
    // output and raised again.
    void LogEvent(const std::string& eventName, const std::string& msg) override;
    // The hand-over point.
    void LogEvent(const std::string& eventName, const std::shared_ptr<TextMap>& msg);
    void LogEventByKey(const std::string& eventKey, const std::shared_ptr<ParamMap>& msg = nullptr) override;
    void SetSuperProperties(const std::string& jsonStr) override;
    void Login(const std::string& userId) override;
    void Logout() override;
    void Identify(const std::string& userId) override;
    void user_set(const std::string& key, const Engine::Boxed& value) override;
    void user_setOnce(const std::string& key, const Engine::Boxed& value) override;
    void user_add(const std::string& key, float value) override;
    void user_append(const std::string& key, const Engine::Boxed& value) override;
    void user_unset(std::span<const std::string> key) override;
    void user_delete() override;
    void LogError(const std::string& msg) override;

    // Installs what the hand-over calls (null: nothing).
    static void SetSinkForTests(Sink sink);
    static void ResetForTests();

protected:
    AFPlatformEventMgr() = default;
};

} // namespace SDK::Event
