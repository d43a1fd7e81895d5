#pragma once

#include "corvane/sdk/event/IMainEventMgr.h"
#include "corvane/sdk/event/IUnScanable.h"

#include <memory>
#include <span>
#include <string>

namespace SDK::Event {

// The entry for the attribution-analytics service, apart from the analytics manager's back ends
// (it bears IUnScanable). Every operation but DoConfig and LogEventByKey goes on to the platform
// implementation, AFAndroidEventMgr, with the same arguments. Made at its first use. Main thread only.
class AFEventMgr final : public IMainEventMgr, public Code::SDK::IUnScanable {
public:
    static AFEventMgr& INSTANCE();

    const std::shared_ptr<IEventMgr>& mgr() const noexcept { return m_Mgr; }

    void DoConfig(std::shared_ptr<EventConfig> config) override;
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

private:
    AFEventMgr();

    std::shared_ptr<IEventMgr> m_Mgr;
};

} // namespace SDK::Event
