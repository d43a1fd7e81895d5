/*
 * Takes message text from the native side, moves it to the main thread and passes it to the ad or
 * login manager according to its first field. OnNativeCallBack queues a copy, HandleMessage logs
 * and splits it, and the two private handlers check the number of fields before reading them by
 * index. The fields are views into the string HandleMessage received, so they must not be kept
 * after it returns. INSTANCE refers to the live receiver: Awake sets it and OnDestroy clears it.
 */
#include "corvane/sdk/common/NativeReceiver.h"

#include "corvane/sdk/ad/AdMgr.h"
#include "corvane/sdk/common/NativeMsgHelper.h"
#include "corvane/sdk/common/SecretMask.h"
#include "corvane/sdk/common/YLogger.h"
#include "corvane/sdk/login/LoginMgr.h"
#include "corvane/utils/json/JsonUtil.h"
#include "corvane/utils/task/GameTaskUtil.h"
#include "engine/io/Utf8.h"
#include "engine/scene/GameObject.h"

namespace SDK::Common {

ENGINE_DEFINE_TYPE(NativeReceiver, Engine::Type::Class<NativeReceiver>("SDK.Common", "NativeReceiver")
                                       .Base<Engine::MonoBehaviour>()
                                       .Creates<Engine::Component>())

Engine::ObjRef<NativeReceiver> NativeReceiver::INSTANCE;

NativeReceiver::NativeReceiver() {
    RegisterMessageHandler("OnNativeCallBack", &NativeReceiver::OnNativeCallBack);
}

// The new component is not stored here. INSTANCE is filled by Awake, so the returned pointer
// depends on Awake having run by the time AddComponent returns.
NativeReceiver* NativeReceiver::instance() {
    if (!INSTANCE) {
        Engine::GameObject::Create("NativeReceiver")->AddComponent<NativeReceiver>();
    }
    return INSTANCE.Get();
}

void NativeReceiver::Awake() {
    // A second receiver removes its whole scene object and returns before touching INSTANCE, so
    // the first one stays in charge.
    if (INSTANCE && INSTANCE.Get() != this) {
        Destroy(GetGameObject());
        return;
    }
    INSTANCE = this;
    GetGameObject()->SetName("NativeReceiver");
    DontDestroyOnLoad(GetGameObject());
}

void NativeReceiver::OnDestroy() {
    // A duplicate turned away by Awake is destroyed too; without this check it would clear the
    // reference to the live receiver.
    if (INSTANCE.Get() == this) {
        INSTANCE = nullptr;
    }
}

void NativeReceiver::OnNativeCallBack(const std::string& msg) {
    // The text is captured by value because the action runs later, when the caller's string may be
    // gone.
    Corvane::Utils::GameTaskUtil::RunInMainThread(Engine::Action<>([msg] { HandleMessage(msg); }));
}

void NativeReceiver::HandleMessage(const std::string& msg) {
    const std::string logged = LoggedText(msg);
    YLogger::LogWarningFormat("TyvoSDK NativeReceiver ====> OnNativeCallBack Msg: {0}", logged);
    const std::vector<std::string_view> fields = Split(msg);
    // Split returns at least one field, so front() is valid even for an empty message, which ends
    // up as INVALID.
    switch (NativeMsgHelper::GetMsgType(fields.front())) {
    case NativeMsgType::AD:
        OnAdCallBack(fields);
        break;
    case NativeMsgType::LOGIN:
        OnLoginCallBack(fields);
        break;
    case NativeMsgType::ANTI_ADDICTION:
        break;
    case NativeMsgType::INVALID:
        YLogger::LogWarningFormat("TyvoSDK NativeReceiver ====> OnNativeCallBack: INVALID Msg: {0}", logged);
        break;
    }
}

std::vector<std::string_view> NativeReceiver::Split(std::string_view msg) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    // Each round stores the text before the next separator and steps past it. "a%%b" gives "a", ""
    // and "b", and a trailing "%" gives a last empty field.
    for (std::size_t at = msg.find(SPLIT_CODE); at != std::string_view::npos; at = msg.find(SPLIT_CODE, start)) {
        fields.push_back(msg.substr(start, at - start));
        start = at + 1;
    }
    fields.push_back(msg.substr(start));
    return fields;
}

std::string NativeReceiver::LoggedText(std::string_view msg) {
    // The token is masked over the whole text first, so that a cut never shows part of one.
    std::string masked = SecretMask::MaskToken(msg);
    // The size is taken after masking, so the byte count in the log line is that of the masked
    // text.
    const std::size_t total = masked.size();
    if (total > kLoggedBytes) {
        masked.resize(kLoggedBytes);
        masked = Engine::Utf8::Sanitize(masked) + "... (" + std::to_string(total) + " bytes)";
        return masked;
    }
    return Engine::Utf8::Sanitize(masked);
}

void NativeReceiver::OnAdCallBack(const std::vector<std::string_view>& msgList) {
    // The tag and three values are required, a fifth field is optional and becomes empty text when
    // absent, and fields beyond it are ignored.
    if (msgList.size() < 4) {
        return;
    }
    const std::string extra = msgList.size() >= 5 ? std::string(msgList[4]) : std::string();
    Ad::AdMgr::OnAdEvent(std::string(msgList[1]), std::string(msgList[2]), std::string(msgList[3]), extra);
}

void NativeReceiver::OnLoginCallBack(const std::vector<std::string_view>& msgList) {
    if (msgList.size() < 2) {
        return;
    }
    auto record = Corvane::Utils::JsonUtil::ToObject<std::shared_ptr<Login::SignCallBackMsg>>(
        std::string(msgList[1]), false, [](std::string_view text) { return LoggedText(text); });
    Login::LoginMgr::OnNativeCallBack(std::move(record));
}

void NativeReceiver::ResetForTests() {
    INSTANCE = nullptr;
}

} // namespace SDK::Common
