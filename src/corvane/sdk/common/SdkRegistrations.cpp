#include "corvane/sdk/common/SdkRegistrations.h"

namespace SDK {
namespace {

// The ad back end the framework brings joins AdBackEnds with the ad manager; no class of the
// framework qualifies for the other tables.
struct Tables {
    RegistrationTable<IMainAdMgr> ad;
    RegistrationTable<IMainEventMgr> event;
    RegistrationTable<IMainLoginMgr> login;
    RegistrationTable<IInjector> injectors;
    RegistrationTable<Common::IAppleBridge> appleBridges;
};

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
