#pragma once

#include "corvane/sdk/ad/IMainAdMgr.h"
#include "corvane/sdk/common/IAppleBridge.h"
#include "corvane/sdk/common/IInjector.h"
#include "corvane/sdk/common/RegistrationTable.h"
#include "corvane/sdk/event/IMainEventMgr.h"
#include "corvane/sdk/login/IMainLoginMgr.h"

namespace SDK {

// The framework's own qualifying classes, one table per marker, in declaration order: what the SDK
// managers and NativeMgr register. Game logic loaded at run time never joins them. Tests install
// tables of their own; ResetForTests puts the framework's back.
class SdkRegistrations {
public:
    static const RegistrationTable<IMainAdMgr>& AdBackEnds();
    static const RegistrationTable<IMainEventMgr>& EventBackEnds();
    static const RegistrationTable<IMainLoginMgr>& LoginBackEnds();
    static const RegistrationTable<IInjector>& Injectors();
    static const RegistrationTable<Common::IAppleBridge>& AppleBridges();

    static void SetAdBackEndsForTests(RegistrationTable<IMainAdMgr> table);
    static void SetEventBackEndsForTests(RegistrationTable<IMainEventMgr> table);
    static void SetLoginBackEndsForTests(RegistrationTable<IMainLoginMgr> table);
    static void SetInjectorsForTests(RegistrationTable<IInjector> table);
    static void SetAppleBridgesForTests(RegistrationTable<Common::IAppleBridge> table);
    static void ResetForTests();
};

} // namespace SDK
