#pragma once

#include "corvane/sdk/event/IMainEventMgr.h"
#include "corvane/sdk/event/YAttribute.h"
#include "engine/base/Event.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace SDK::Event {

// The logic's single entry for analytics: each call goes on to every registered back end in turn,
// in registration order, walked by index so that a back end added during the walk is called too;
// a back end that raises stops the walk and the error passes to the caller. Map and array
// arguments are handed on as they are, one object for every back end.
//
// It also keeps the install's attribution record and, once started, reports its network as the
// user property "AdjustAttribution": at DoInit and at every SetUserAttribute from then on.
//
// The back ends come from SdkRegistrations::EventBackEnds() at the first use of the class, less any
// class bearing Code::SDK::IUnScanable. Main thread only.
class EventMgr final : public IMainEventMgr {
public:
    static constexpr const char* kAttributeProperty = "AdjustAttribution";

    static EventMgr& INSTANCE();
    // Raised by SetUserAttribute with the stored record. Its first listener is the manager's own,
    // which logs the stored record's network whatever the argument; the logic's listeners follow.
    // Removal takes out the last equal listener.
    static Engine::Event<std::shared_ptr<YAttribute>>& onAttributeChange();

    // The current record: at first a record whose network is "unset". May be null.
    std::shared_ptr<YAttribute> attribute;

    // Does nothing: no configuration is defined for analytics.
    void DoConfig(std::shared_ptr<EventConfig> config) override;
    // Starts every back end, then reports the attribution.
    void DoInit() override;
    void LogEvent(const std::string& eventName, const std::shared_ptr<ParamMap>& msg = nullptr) override;
    void LogEvent(const std::string& eventName, const std::string& msg) override;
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

    // Stores the record (null too) and raises onAttributeChange with it.
    void SetUserAttribute(std::shared_ptr<YAttribute> record);

    // Appends a back end to the list, as registration would.
    static void AddBackEndForTests(std::shared_ptr<IMainEventMgr> backEnd);
    // Forgets the class state; the next use registers the back ends again.
    static void ResetForTests();

private:
    friend struct EventMgrState;

    EventMgr();

    void DoInitPlatform();
    static std::vector<std::shared_ptr<IMainEventMgr>> DoScanPlatforms();
    void TryLogAttribute();
    static void OnAttributeChange(std::shared_ptr<YAttribute> record);

    template <class Call>
    static void ForEachBackEnd(const Call& call);

    bool hadInit = false;
};

} // namespace SDK::Event
