#pragma once

#include "corvane/sdk/common/EventConfig.h"
#include "corvane/sdk/common/ParamMap.h"
#include "engine/base/Boxed.h"

#include <memory>
#include <span>
#include <string>

namespace SDK {

// The analytics operations: events with parameters, user properties, user identity, super
// properties and error reports. A map or array argument may be null.
class IEventMgr {
public:
    virtual ~IEventMgr() = default;

    virtual void DoConfig(std::shared_ptr<EventConfig> config) = 0;
    virtual void DoInit() = 0;
    virtual void LogEvent(const std::string& eventName, const std::shared_ptr<ParamMap>& msg = nullptr) = 0;
    // msg: the JSON text of a map.
    virtual void LogEvent(const std::string& eventName, const std::string& msg) = 0;
    virtual void LogEventByKey(const std::string& eventKey, const std::shared_ptr<ParamMap>& msg = nullptr) = 0;
    virtual void SetSuperProperties(const std::string& jsonStr) = 0;
    virtual void Login(const std::string& userId) = 0;
    virtual void Logout() = 0;
    virtual void Identify(const std::string& userId) = 0;
    virtual void user_set(const std::string& key, const Engine::Boxed& value) = 0;
    virtual void user_setOnce(const std::string& key, const Engine::Boxed& value) = 0;
    virtual void user_add(const std::string& key, float value) = 0;
    virtual void user_append(const std::string& key, const Engine::Boxed& value) = 0;
    virtual void user_unset(std::span<const std::string> key) = 0;
    virtual void user_delete() = 0;
    virtual void LogError(const std::string& msg) = 0;
};

} // namespace SDK
