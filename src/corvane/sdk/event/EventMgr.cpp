/*
 * Fans analytics calls out to a list of back ends and reports the network of the attribution
 * record as a user property. The instance, the change event and the back-end list live in one
 * EventMgrState, built at first use through State(). Forwarded calls walk the list in
 * ForEachBackEnd. SetUserAttribute raises onAttributeChange, whose listener OnAttributeChange
 * leads back to TryLogAttribute, which stays silent until DoInit has started the back ends.
 */
#include "corvane/sdk/event/EventMgr.h"

#include "corvane/sdk/common/SdkRegistrations.h"
#include "corvane/sdk/event/IUnScanable.h"
#include "corvane/utils/common/CommonUtils.h"
#include "engine/base/Exception.h"

#include <utility>

namespace SDK::Event {

// The class state, made at the first use of the class in the order its parts depend on each other.
struct EventMgrState {
    EventMgr INSTANCE;
    Engine::Event<std::shared_ptr<YAttribute>> onAttributeChange;
    std::vector<std::shared_ptr<IMainEventMgr>> ENTITY_LIST;

    // Holds the state behind a pointer, so that it can be absent, present but still registering,
    // or dropped again after a failure or by ResetForTests.
    static std::unique_ptr<EventMgrState>& Slot() {
        static std::unique_ptr<EventMgrState> state;
        return state;
    }

    static EventMgrState& Get() {
        std::unique_ptr<EventMgrState>& slot = Slot();
        if (slot == nullptr) {
            // In place before registration, so that a back end's constructor that reaches the
            // manager finds it (with the back ends registered so far) instead of starting over.
            slot = std::make_unique<EventMgrState>();
            try {
                slot->INSTANCE.DoInitPlatform();
            } catch (...) {
                // Drops the half-built state, so this caller gets the error and the next use
                // builds and registers from scratch.
                slot.reset();
                throw;
            }
            slot->onAttributeChange.Add(&EventMgr::OnAttributeChange);
        }
        return *slot;
    }
};

namespace {

EventMgrState& State() {
    return EventMgrState::Get();
}

// A null text becomes an empty Boxed and so stays distinct from an empty string.
Engine::Boxed BoxedText(const Engine::NullableString& text) {
    return text.IsNull() ? Engine::Boxed() : Engine::Boxed(text.Value());
}

} // namespace

// Runs while Slot() is still empty, so nothing here may go through State(), which would start
// building a second state.
EventMgr::EventMgr() : attribute(std::make_shared<YAttribute>()) {
    attribute->network = "unset";
}

EventMgr& EventMgr::INSTANCE() {
    return State().INSTANCE;
}

Engine::Event<std::shared_ptr<YAttribute>>& EventMgr::onAttributeChange() {
    return State().onAttributeChange;
}

template <class Call>
void EventMgr::ForEachBackEnd(const Call& call) {
    Corvane::Utils::CommonUtils::IterateList(
        State().ENTITY_LIST, Engine::Action<const std::shared_ptr<IMainEventMgr>&>(
                                 [&call](const std::shared_ptr<IMainEventMgr>& backEnd) { call(*backEnd); }));
}

void EventMgr::DoInitPlatform() {
    for (std::shared_ptr<IMainEventMgr>& backEnd : DoScanPlatforms()) {
        EventMgrState::Slot()->ENTITY_LIST.push_back(std::move(backEnd));
    }
}

std::vector<std::shared_ptr<IMainEventMgr>> EventMgr::DoScanPlatforms() {
    std::vector<std::shared_ptr<IMainEventMgr>> backEnds;
    for (const Registration<IMainEventMgr>& registration : SdkRegistrations::EventBackEnds()) {
        // The marker is an interface of the instance, so telling a class bearing it takes making one.
        std::shared_ptr<IMainEventMgr> backEnd = registration.create();
        // A null from create() and an instance bearing the marker are both dropped here; the
        // marked one has still been constructed, so whatever its constructor does has happened.
        if (backEnd != nullptr && dynamic_cast<const Code::SDK::IUnScanable*>(backEnd.get()) == nullptr) {
            backEnds.push_back(std::move(backEnd));
        }
    }
    return backEnds;
}

void EventMgr::DoConfig(std::shared_ptr<EventConfig>) {}

void EventMgr::DoInit() {
    ForEachBackEnd([](IMainEventMgr& backEnd) { backEnd.DoInit(); });
    // Set only after the walk: a record that a back end stores during the first start is reported
    // once, by the next line, and a back end that raises there leaves hadInit false.
    hadInit = true;
    TryLogAttribute();
}

void EventMgr::LogEvent(const std::string& eventName, const std::shared_ptr<ParamMap>& msg) {
    ForEachBackEnd([&](IMainEventMgr& backEnd) { backEnd.LogEvent(eventName, msg); });
}

void EventMgr::LogEvent(const std::string& eventName, const std::string& msg) {
    ForEachBackEnd([&](IMainEventMgr& backEnd) { backEnd.LogEvent(eventName, msg); });
}

void EventMgr::LogEventByKey(const std::string& eventKey, const std::shared_ptr<ParamMap>& msg) {
    ForEachBackEnd([&](IMainEventMgr& backEnd) { backEnd.LogEventByKey(eventKey, msg); });
}

void EventMgr::SetSuperProperties(const std::string& jsonStr) {
    ForEachBackEnd([&](IMainEventMgr& backEnd) { backEnd.SetSuperProperties(jsonStr); });
}

void EventMgr::Login(const std::string& userId) {
    ForEachBackEnd([&](IMainEventMgr& backEnd) { backEnd.Login(userId); });
}

void EventMgr::Logout() {
    ForEachBackEnd([](IMainEventMgr& backEnd) { backEnd.Logout(); });
}

void EventMgr::Identify(const std::string& userId) {
    ForEachBackEnd([&](IMainEventMgr& backEnd) { backEnd.Identify(userId); });
}

void EventMgr::user_set(const std::string& key, const Engine::Boxed& value) {
    ForEachBackEnd([&](IMainEventMgr& backEnd) { backEnd.user_set(key, value); });
}

void EventMgr::user_setOnce(const std::string& key, const Engine::Boxed& value) {
    ForEachBackEnd([&](IMainEventMgr& backEnd) { backEnd.user_setOnce(key, value); });
}

void EventMgr::user_add(const std::string& key, float value) {
    ForEachBackEnd([&](IMainEventMgr& backEnd) { backEnd.user_add(key, value); });
}

void EventMgr::user_append(const std::string& key, const Engine::Boxed& value) {
    ForEachBackEnd([&](IMainEventMgr& backEnd) { backEnd.user_append(key, value); });
}

void EventMgr::user_unset(std::span<const std::string> key) {
    ForEachBackEnd([&](IMainEventMgr& backEnd) { backEnd.user_unset(key); });
}

void EventMgr::user_delete() {
    ForEachBackEnd([](IMainEventMgr& backEnd) { backEnd.user_delete(); });
}

void EventMgr::LogError(const std::string& msg) {
    ForEachBackEnd([&](IMainEventMgr& backEnd) { backEnd.LogError(msg); });
}

// Before DoInit this stores without reporting: network "A" and then "B" send nothing, and DoInit
// reports "B". Afterwards each call reports at once, even if the network is unchanged.
void EventMgr::SetUserAttribute(std::shared_ptr<YAttribute> record) {
    attribute = std::move(record);
    // A copy: a listener that stores another record must not change what the later ones receive.
    const std::shared_ptr<YAttribute> stored = attribute;
    onAttributeChange().Invoke(stored);
}

void EventMgr::TryLogAttribute() {
    if (hadInit && attribute != nullptr) {
        // A null record sends nothing, whereas a record with a null network sends the property
        // with an empty value. With the starting record, DoInit sends "AdjustAttribution" =
        // "unset".
        user_set(kAttributeProperty, BoxedText(attribute->network));
    }
}

void EventMgr::OnAttributeChange(std::shared_ptr<YAttribute>) {
    INSTANCE().TryLogAttribute();
}

void EventMgr::AddBackEndForTests(std::shared_ptr<IMainEventMgr> backEnd) {
    if (backEnd == nullptr) {
        throw Engine::ArgumentNullException("Value cannot be null. (Parameter 'backEnd')");
    }
    // State() registers the regular back ends first, so this one lands after them. It is not
    // checked for IUnScanable, nor started if DoInit has already run.
    State().ENTITY_LIST.push_back(std::move(backEnd));
}

void EventMgr::ResetForTests() {
    // Destroys instance, listeners and list together; references taken earlier from INSTANCE() or
    // onAttributeChange() must not be used afterwards.
    EventMgrState::Slot().reset();
}

} // namespace SDK::Event
