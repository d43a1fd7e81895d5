#pragma once

namespace SDK {

// A configuration injector: NativeMgr::Init makes one of each registered and lets it hand records
// to NativeMgr::DoInjectConfig.
class IInjector {
public:
    virtual ~IInjector() = default;
    virtual void DoInject() = 0;
};

} // namespace SDK
