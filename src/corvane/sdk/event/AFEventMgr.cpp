/*
 * Passes analytics calls from one shared object to the platform implementation that its
 * constructor creates. No method here replaces m_Mgr afterwards, so the forwarding methods use it
 * without a null test.
 */
#include "corvane/sdk/event/AFEventMgr.h"

#include "corvane/sdk/event/AFAndroidEventMgr.h"

namespace SDK::Event {

AFEventMgr::AFEventMgr() : m_Mgr(std::make_shared<AFAndroidEventMgr>()) {}

// The function-local static is constructed once, on the first call, and each later call returns
// the same object.
AFEventMgr& AFEventMgr::INSTANCE() {
    static AFEventMgr instance;
    return instance;
}

void AFEventMgr::DoConfig(std::shared_ptr<EventConfig>) {}

void AFEventMgr::DoInit() {
    m_Mgr->DoInit();
}

void AFEventMgr::LogEvent(const std::string& eventName, const std::shared_ptr<ParamMap>& msg) {
    m_Mgr->LogEvent(eventName, msg);
}

// The JSON text is not parsed here. The platform implementation does that, and an exception it
// raises for bad text passes through to the caller.
void AFEventMgr::LogEvent(const std::string& eventName, const std::string& msg) {
    m_Mgr->LogEvent(eventName, msg);
}

void AFEventMgr::LogEventByKey(const std::string&, const std::shared_ptr<ParamMap>&) {}

void AFEventMgr::SetSuperProperties(const std::string& jsonStr) {
    m_Mgr->SetSuperProperties(jsonStr);
}

// AFAndroidEventMgr adds no overrides, so this call ends in an empty body of AFPlatformEventMgr,
// as do the user property calls below.
void AFEventMgr::Login(const std::string& userId) {
    m_Mgr->Login(userId);
}

void AFEventMgr::Logout() {
    m_Mgr->Logout();
}

void AFEventMgr::Identify(const std::string& userId) {
    m_Mgr->Identify(userId);
}

void AFEventMgr::user_set(const std::string& key, const Engine::Boxed& value) {
    m_Mgr->user_set(key, value);
}

void AFEventMgr::user_setOnce(const std::string& key, const Engine::Boxed& value) {
    m_Mgr->user_setOnce(key, value);
}

void AFEventMgr::user_add(const std::string& key, float value) {
    m_Mgr->user_add(key, value);
}

void AFEventMgr::user_append(const std::string& key, const Engine::Boxed& value) {
    m_Mgr->user_append(key, value);
}

void AFEventMgr::user_unset(std::span<const std::string> key) {
    m_Mgr->user_unset(key);
}

void AFEventMgr::user_delete() {
    m_Mgr->user_delete();
}

void AFEventMgr::LogError(const std::string& msg) {
    m_Mgr->LogError(msg);
}

} // namespace SDK::Event
