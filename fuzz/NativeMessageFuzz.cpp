// Arbitrary bytes arrive as one native message and go through NativeReceiver's handling: the
// receipt line, the split at "%", the tag and the ad or sign-in dispatch.
//
// Checked: the fields join back to the message; an ad event comes exactly for an "YAdMsg" of four or
// more fields, with the kind and event that fields 1 and 2 name and field 3 as the place id, to the
// catch-all listener once (twice for kind NONE); a sign-in result exactly for a "YLoginMsg" of two or
// more fields; every console line is well-formed UTF-8 within the logged size and shows no token
// that the message carried as a JSON string.

#include "corvane/sdk/ad/AdEventTypeHelper.h"
#include "corvane/sdk/ad/AdMgr.h"
#include "corvane/sdk/ad/AdTypeHelper.h"
#include "corvane/sdk/common/NativeReceiver.h"
#include "corvane/sdk/login/LoginMgr.h"
#include "engine/base/Console.h"
#include "engine/io/Utf8.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using SDK::Common::NativeReceiver;

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

class CheckingSink final : public Engine::IConsoleSink {
public:
    void Write(Engine::LogType, std::string_view text) override {
        Require(Engine::Utf8::Sanitize(text) == text);
        // The receipt and INVALID prefixes, the logged text and its size note, or a JSON error line.
        Require(text.size() <= 2 * NativeReceiver::kLoggedBytes + 4096 || text.starts_with("JsonUtil"));
        lines.emplace_back(text);
    }
    std::vector<std::string> lines;
};

struct AdEvent {
    SDK::Ad::AdType type;
    SDK::Ad::AdEventType event;
    std::string place;
};

struct Seen {
    std::vector<AdEvent> ad;
    int logins = 0;
};

Seen& Observed() {
    static Seen seen;
    return seen;
}

std::shared_ptr<CheckingSink> Setup() {
    auto sink = std::make_shared<CheckingSink>();
    Engine::Console::SetSink(sink);
    SDK::Ad::AdMgr::AddListener(SDK::Ad::AdType::NONE, [](const SDK::Ad::YAdCallBack& callBack) {
        Observed().ad.push_back({callBack.adType, callBack.eventType, callBack.adPlaceId.Value()});
    });
    SDK::Login::LoginMgr::ON_LOGIN_RESULT().Add(
        [](std::shared_ptr<const SDK::Login::SignCallBackMsg>) { ++Observed().logins; });
    return sink;
}

// The value of the first "token":"..." member when it is one only the message could show: 8 or more
// letters and digits, a digit among them (no fixed text of a line has one), found once in the message.
std::string TokenOf(std::string_view msg) {
    const std::string_view key = "\"token\":\"";
    const std::size_t at = msg.find(key);
    if (at == std::string_view::npos) {
        return {};
    }
    const std::size_t start = at + key.size();
    const std::size_t end = msg.find_first_of("\"\\", start);
    if (end == std::string_view::npos || msg[end] != '"' || end - start < 8) {
        return {};
    }
    const std::string_view token = msg.substr(start, end - start);
    bool digit = false;
    for (const char c : token) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            return {};
        }
        digit |= std::isdigit(static_cast<unsigned char>(c)) != 0;
    }
    if (!digit || msg.find(token) != msg.rfind(token)) {
        return {};
    }
    return std::string(token);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::shared_ptr<CheckingSink> sink = Setup();
    sink->lines.clear();
    Observed() = {};
    const std::string msg(reinterpret_cast<const char*>(data), size);

    const std::vector<std::string_view> fields = NativeReceiver::Split(msg);
    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        joined += (i == 0 ? "" : "%");
        joined += fields[i];
    }
    Require(joined == msg);

    NativeReceiver::HandleMessage(msg);

    const bool isAd = fields[0] == "YAdMsg" && fields.size() >= 4;
    Require(Observed().ad.empty() != isAd);
    if (isAd) {
        const SDK::Ad::AdType type = SDK::Ad::AdTypeHelper::GetTypeWithName(fields[1]);
        Require(Observed().ad.size() == (type == SDK::Ad::AdType::NONE ? 2U : 1U));
        for (const AdEvent& event : Observed().ad) {
            Require(event.type == type && event.event == SDK::Ad::AdEventTypeHelper::GetEventTypeWithName(fields[2]) &&
                    event.place == fields[3]);
        }
    }
    Require((Observed().logins == 1) == (fields[0] == "YLoginMsg" && fields.size() >= 2));
    Require(!sink->lines.empty());

    const std::string token = TokenOf(msg);
    if (!token.empty()) {
        for (const std::string& line : sink->lines) {
            Require(line.find(token) == std::string::npos);
        }
    }
    return 0;
}
