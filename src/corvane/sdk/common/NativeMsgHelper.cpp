/*
 * Maps a message's first field to its kind by comparing whole strings, so an empty tag or
 * "YAdMsg2" gives INVALID.
 */
#include "corvane/sdk/common/NativeMsgHelper.h"

namespace SDK::Common {

NativeMsgType NativeMsgHelper::GetMsgType(std::string_view msg) {
    if (msg == NATIVE_AD_MSG) {
        return NativeMsgType::AD;
    }
    if (msg == NATIVE_LOGIN_MSG) {
        return NativeMsgType::LOGIN;
    }
    if (msg == NATIVE_ANTI_MSG) {
        return NativeMsgType::ANTI_ADDICTION;
    }
    return NativeMsgType::INVALID;
}

} // namespace SDK::Common
