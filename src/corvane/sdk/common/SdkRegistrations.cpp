/*
 * Keeps the five registration tables in one shared static object, which the getters expose by
 * reference and the test setters replace one table at a time. The tables hold factories rather
 * than instances, so reading a table constructs no back end; that happens when a registration's
 * create is called.
 */
#include "corvane/sdk/common/SdkRegistrations.h"

#include "corvane/sdk/ad/EditorAdMgr.h"

namespace SDK {
namespace {

// The framework's one ad back end is the simulated one; no class of the framework qualifies for the
// other tables.
struct Tables {
    RegistrationTable<IMainAdMgr> ad{Registered<IMainAdMgr, Ad::EditorAdMgr>("EditorAdMgr")};
    RegistrationTable<IMainEventMgr> event;
    RegistrationTable<IMainLoginMgr> login;
    RegistrationTable<IInjector> injectors;
    RegistrationTable<Common::IAppleBridge> appleBridges;
};

// Built on the first call, so the tables are ready even for a caller that runs during static
// initialization.
Tables& State() {
    static Tables tables;
    return tables;
}

} // namespace

const RegistrationTable<IMainAdMgr>& SdkRegistrations::AdBackEnds() {
    return State().ad;
}

const RegistrationTable<IMainEventMgr>& SdkRegistrations::EventBackEnds() {
    return State().event;
}

const RegistrationTable<IMainLoginMgr>& SdkRegistrations::LoginBackEnds() {
    return State().login;
}

const RegistrationTable<IInjector>& SdkRegistrations::Injectors() {
    return State().injectors;
}

const RegistrationTable<Common::IAppleBridge>& SdkRegistrations::AppleBridges() {
    return State().appleBridges;
}

// The table object stays the same and only its contents change, so a reference from AdBackEnds
// shows the new entries, while iterators into the old ones become invalid.
void SdkRegistrations::SetAdBackEndsForTests(RegistrationTable<IMainAdMgr> table) {
    State().ad = std::move(table);
}

void SdkRegistrations::SetEventBackEndsForTests(RegistrationTable<IMainEventMgr> table) {
    State().event = std::move(table);
}

void SdkRegistrations::SetLoginBackEndsForTests(RegistrationTable<IMainLoginMgr> table) {
    State().login = std::move(table);
}

void SdkRegistrations::SetInjectorsForTests(RegistrationTable<IInjector> table) {
    State().injectors = std::move(table);
}

void SdkRegistrations::SetAppleBridgesForTests(RegistrationTable<Common::IAppleBridge> table) {
    State().appleBridges = std::move(table);
}

void SdkRegistrations::ResetForTests() {
    State() = Tables{};
}

} // namespace SDK
