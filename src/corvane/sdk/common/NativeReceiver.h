#pragma once

#include "engine/scene/MonoBehaviour.h"
#include "engine/scene/ObjRef.h"

#include <string>
#include <string_view>
#include <vector>

namespace SDK::Common {

// Where the native SDK answers: its messages arrive as "OnNativeCallBack" on the scene object
// "NativeReceiver", are moved to the main-thread queue and handled there in arrival order. A message
// is fields joined by "%" (no escape), the first field its tag: "YAdMsg" goes to AdMgr::OnAdEvent,
// "YLoginMsg" to LoginMgr::OnNativeCallBack, "YAntiMsg" only to the receipt line; any other tag is
// logged and dropped. Log lines, the JSON helper's error line for a sign-in payload included, show a
// message with its tokens masked, cut to kLoggedBytes and made well-formed UTF-8.
class NativeReceiver final : public Engine::MonoBehaviour {
    ENGINE_OBJECT(NativeReceiver)

public:
    static constexpr char SPLIT_CODE = '%';
    static constexpr std::size_t kLoggedBytes = 2048;

    NativeReceiver();

    // The live receiver, made on a new scene object when there is none. Main thread only.
    static NativeReceiver* instance();

    // Any message text; nothing is handled inside the call.
    void OnNativeCallBack(const std::string& msg);
    void DoInit() {}

    // What the queued action does with a message, on the main thread.
    static void HandleMessage(const std::string& msg);
    // Every field, empty ones included.
    static std::vector<std::string_view> Split(std::string_view msg);
    // The message as its log lines show it.
    static std::string LoggedText(std::string_view msg);

    static void ResetForTests();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void OnAdCallBack(const std::vector<std::string_view>& msgList);
    static void OnLoginCallBack(const std::vector<std::string_view>& msgList);

    static Engine::ObjRef<NativeReceiver> INSTANCE;
};

} // namespace SDK::Common
