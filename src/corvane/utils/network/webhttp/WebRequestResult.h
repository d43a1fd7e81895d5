#pragma once

#include "corvane/utils/network/webhttp/IWebRequestCallback.h"
#include "engine/base/Delegate.h"
#include "engine/base/Event.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvane::Utils::Network {

// A callback that records one outcome and raises events for it. A later outcome overwrites the
// record and raises the events again. The record is complete before any event is raised, so a
// listener (an onComplete one too) reads the outcome it is told about.
class WebRequestResult : public IWebRequestCallback {
public:
    using SuccessAction = Engine::Action<std::vector<std::uint8_t>>;
    using FailAction = Engine::Action<int, std::string>;

    // Null actions are skipped.
    WebRequestResult(SuccessAction successAction, FailAction failAction, Engine::Action<> completeAction = nullptr);

    Engine::Event<int, std::string> onFail;
    Engine::Event<std::vector<std::uint8_t>> onSuccess;
    Engine::Event<> onComplete;

    bool isDone() const noexcept { return m_IsDone; }
    bool success() const noexcept { return m_Success; }
    // The body after a success, none after a failure.
    const std::optional<std::vector<std::uint8_t>>& rawData() const noexcept { return m_RawData; }
    // 200 after any success, the reported code after a failure.
    int httpCode() const noexcept { return m_HttpCode; }
    const std::string& errMsg() const noexcept { return m_ErrMsg; }

    // "{Done=True, Success=True, RawData=<bytes>, HttpCode=200, ErrMsg=}": a present body shows as a
    // fixed marker, never as its content.
    virtual std::string ToString() const;
    void OnSuccess(std::vector<std::uint8_t> msg) override;
    void OnFail(int code, std::string msg) override;

    static constexpr const char* kRawDataMarker = "<bytes>";

private:
    bool m_IsDone = false;
    bool m_Success = false;
    std::optional<std::vector<std::uint8_t>> m_RawData;
    int m_HttpCode = 0;
    std::string m_ErrMsg;
};

} // namespace Corvane::Utils::Network
