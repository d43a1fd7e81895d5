#pragma once

#include "corvane/sdk/common/NativeMsgType.h"

#include <string_view>

namespace SDK::Common {

class NativeMsgHelper {
public:
    // Exact, case-sensitive: "YAdMsg", "YLoginMsg", "YAntiMsg"; INVALID for any other text.
    static NativeMsgType GetMsgType(std::string_view msg);

private:
    static constexpr std::string_view NATIVE_AD_MSG = "YAdMsg";
    static constexpr std::string_view NATIVE_LOGIN_MSG = "YLoginMsg";
    static constexpr std::string_view NATIVE_ANTI_MSG = "YAntiMsg";
};

} // namespace SDK::Common
