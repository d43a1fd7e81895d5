#pragma once

#include "corvane/sdk/login/ILoginMgr.h"

namespace SDK {

// Marks the login back ends that LoginMgr registers, each under the provider it serves.
class IMainLoginMgr : public Login::ILoginMgr {};

} // namespace SDK
