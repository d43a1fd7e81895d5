#pragma once

namespace SDK {

// An analytics back end.
class IMainEventMgr {
public:
    virtual ~IMainEventMgr() = default;
};

} // namespace SDK
