/*
 * Records the outcome of a request in its fields and then raises the success or failure event,
 * followed by the completion event. Each outcome resets what the other one leaves, so no old body
 * or error text survives a change.
 */
#include "corvane/utils/network/webhttp/WebRequestResult.h"

#include "engine/base/Console.h"
#include "engine/base/ToText.h"

namespace Corvane::Utils::Network {

WebRequestResult::WebRequestResult(SuccessAction successAction, FailAction failAction,
                                   Engine::Action<> completeAction) {
    onSuccess.Add(std::move(successAction));
    onFail.Add(std::move(failAction));
    onComplete.Add(std::move(completeAction));
}

std::string WebRequestResult::ToString() const {
    return "{Done=" + Engine::ToText(m_IsDone) + ", Success=" + Engine::ToText(m_Success) +
           ", RawData=" + (m_RawData ? kRawDataMarker : "") + ", HttpCode=" + std::to_string(m_HttpCode) +
           ", ErrMsg=" + m_ErrMsg + "}";
}

void WebRequestResult::OnSuccess(std::vector<std::uint8_t> msg) {
    Engine::Console::Log("WebRequestResult => OnSuccess, content=" + std::to_string(msg.size()));
    // Copied rather than moved, because msg is still needed for the onSuccess listeners below.
    m_RawData = msg;
    m_Success = true;
    m_ErrMsg.clear();
    // OnSuccess is not told the status code, so a 204, for example, is recorded as 200 too.
    m_HttpCode = 200;
    m_IsDone = true;
    onSuccess.Invoke(std::move(msg));
    onComplete.Invoke();
}

void WebRequestResult::OnFail(int code, std::string msg) {
    Engine::Console::Log("WebRequestResult => OnFail, errMsg=" + msg);
    m_Success = false;
    m_RawData.reset();
    m_ErrMsg = msg;
    m_HttpCode = code;
    m_IsDone = true;
    onFail.Invoke(code, std::move(msg));
    onComplete.Invoke();
}

} // namespace Corvane::Utils::Network
