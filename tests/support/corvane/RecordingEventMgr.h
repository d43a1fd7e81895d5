#pragma once

#include "corvane/sdk/event/IMainEventMgr.h"

#include <memory>
#include <string>
#include <vector>

namespace Testing {

// An analytics back end that writes each call it gets to one log shared by every recorder, as
// "<name>: <operation> <arguments>", maps as "{key=value, ...}" ("null" for a missing map or value).
// It keeps the map, value and array objects it was handed, to compare identities and types.
class RecordingEventMgr : public SDK::IMainEventMgr {
public:
    explicit RecordingEventMgr(std::string name = "analytics") : m_Name(std::move(name)) {}

    static std::vector<std::string>& Log();
    static std::string Describe(const std::shared_ptr<SDK::ParamMap>& map);

    // Adds "seen_by_<name>" = true to each map it gets, after logging it: whoever else holds the
    // map then sees the mark.
    bool markMaps = false;
    std::vector<std::shared_ptr<SDK::ParamMap>> maps;
    std::vector<Engine::Boxed> values;
    std::vector<const std::string*> arrays;

    void DoConfig(std::shared_ptr<SDK::EventConfig> config) override;
    void DoInit() override;
    void LogEvent(const std::string& eventName, const std::shared_ptr<SDK::ParamMap>& msg = nullptr) override;
    void LogEvent(const std::string& eventName, const std::string& msg) override;
    void LogEventByKey(const std::string& eventKey, const std::shared_ptr<SDK::ParamMap>& msg = nullptr) override;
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

protected:
    // Every call comes here first, with the line it logged.
    virtual void Received(const std::string& line) { (void)line; }

private:
    void Note(const std::string& call);
    void NoteMap(const std::string& call, const std::shared_ptr<SDK::ParamMap>& map);
    void NoteValue(const std::string& call, const std::string& key, const Engine::Boxed& value);

    std::string m_Name;
};

} // namespace Testing
