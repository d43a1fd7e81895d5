#pragma once

#include "corvane/sdk/login/SignCallBackMsg.h"
#include "engine/base/Event.h"

#include <memory>

namespace SDK::Login {

// The callbacks of one sign-in result, run in the order added; removal takes out the last equal
// callback. Every callback sees the same record, so it is read-only; null when the result could not
// be read.
using YLoginResultDelegate = Engine::Event<std::shared_ptr<const SignCallBackMsg>>;

} // namespace SDK::Login
