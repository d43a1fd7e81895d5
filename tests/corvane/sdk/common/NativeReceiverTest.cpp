/*
 * Follows messages from the simulated device's thread through the native receiver to the ad and
 * login managers. A message is queued when it arrives and handled in a later frame on the main
 * thread, where it is logged, split at "%" and routed by its tag. The fixture records what reaches
 * the managers, and the captured console shows the receipt, invalid and error lines. Beyond
 * routing, the tests fix how tokens are masked, how long or malformed text is logged, and what
 * survives a failing listener or a destroyed receiver.
 */
#include "corvane/sdk/common/NativeReceiver.h"

#include "corvane/sdk/ad/AdEventTypeHelper.h"
#include "corvane/sdk/ad/AdMgr.h"
#include "corvane/sdk/ad/AdTypeHelper.h"
#include "corvane/sdk/common/SecretMask.h"
#include "corvane/sdk/login/LoginMgr.h"
#include "engine/android/SimulatedDevice.h"
#include "engine/base/Console.h"
#include "engine/io/Utf8.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/scene/GameObject.h"
#include "support/StaticsFixture.h"

#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace SDK::Common {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr float kFrame = 0.0625f;
// Each message gets a receipt line before it is routed. One with an unknown tag gets the invalid
// line as well, with the same text.
const std::string kReceipt = "TyvoSDK NativeReceiver ====> OnNativeCallBack Msg: ";
const std::string kInvalid = "TyvoSDK NativeReceiver ====> OnNativeCallBack: INVALID Msg: ";

// The receiver over the simulated device, with what reaches the ad and login managers.
class NativeReceiverTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        Engine::SimulatedDevice::Install({});
        // Called for its effect: it creates the receiver, so the object exists before the first
        // message is delivered.
        NativeReceiver::instance();
        // The catch-all listener hears every ad event; one of kind NONE twice.
        Ad::AdMgr::AddListener(Ad::AdType::NONE, [this](const Ad::YAdCallBack& callBack) {
            adEvents.push_back(std::string(Ad::AdTypeHelper::GetAdName(callBack.adType)) + "|" +
                               std::string(Ad::AdEventTypeHelper::GetEventName(callBack.eventType)) + "|" +
                               callBack.adPlaceId.Value());
            // Results are accumulated with &=, so a single event on another thread leaves the flag
            // false for the rest of the test.
            onMainThread &= std::this_thread::get_id() == mainThread;
        });
        // The pointer is kept even when it is null, because a sign-in payload that cannot be read
        // still raises the event.
        Login::LoginMgr::ON_LOGIN_RESULT().Add(
            [this](std::shared_ptr<const Login::SignCallBackMsg> msg) { logins.push_back(msg); });
    }

    // Sends from the device's thread and runs the frame that handles it.
    void Deliver(const std::string& msg) {
        Engine::SimulatedDevice::SendFromNative(msg);
        // The wait must come before the frame. Otherwise the frame could run while the message is
        // still on the device's thread, and the test would see nothing.
        Engine::SimulatedDevice::WaitUntilSent();
        Engine::PlayerLoop::RunFrame(kFrame);
    }

    Engine::ConsoleCapture console;
    std::vector<std::string> adEvents;
    std::vector<std::shared_ptr<const Login::SignCallBackMsg>> logins;
    // Taken while the fixture is constructed, on the thread that also runs the frames.
    std::thread::id mainThread = std::this_thread::get_id();
    bool onMainThread = true;
};

TEST_F(NativeReceiverTest, TagsAndFieldCountsDecideWhereAMessageGoes) {
    struct Case {
        std::string msg;
        std::vector<std::string> warnings;
        std::vector<std::string> adEvents;
        std::size_t logins;
    };
    // The tag is matched exactly, so "yadmsg" and "YAdMsg " are invalid. An ad message needs four
    // fields and a login message two; a shorter one gets its receipt line and is dropped, and
    // extra fields are ignored. "YAdMsg%%%" has its four fields, all but the tag empty, so it
    // becomes an event of kind NONE, which the catch-all listener hears twice. "YLoginMsg%" has an
    // empty payload and still raises one login result.
    const Case cases[] = {
        {"YAdMsg%rewardAd%OnAdLoaded%p1", {kReceipt + "YAdMsg%rewardAd%OnAdLoaded%p1"}, {"rewardAd|OnAdLoaded|p1"}, 0},
        {"YAdMsg%bannerAd%OnAdShowed%p2%x%ignored",
         {kReceipt + "YAdMsg%bannerAd%OnAdShowed%p2%x%ignored"},
         {"bannerAd|OnAdShowed|p2"},
         0},
        {"YAdMsg%%%", {kReceipt + "YAdMsg%%%"}, {"||", "||"}, 0},
        {"YAdMsg%rewardAd%OnAdLoaded", {kReceipt + "YAdMsg%rewardAd%OnAdLoaded"}, {}, 0},
        {"YLoginMsg", {kReceipt + "YLoginMsg"}, {}, 0},
        {"YLoginMsg%", {kReceipt + "YLoginMsg%"}, {}, 1},
        {"YAntiMsg%notice%1", {kReceipt + "YAntiMsg%notice%1"}, {}, 0},
        {"YAntiMsg", {kReceipt + "YAntiMsg"}, {}, 0},
        {"yadmsg%a%b%c", {kReceipt + "yadmsg%a%b%c", kInvalid + "yadmsg%a%b%c"}, {}, 0},
        {"YAdMsg ", {kReceipt + "YAdMsg ", kInvalid + "YAdMsg "}, {}, 0},
        {"", {kReceipt, kInvalid}, {}, 0},
        {"%%", {kReceipt + "%%", kInvalid + "%%"}, {}, 0},
        {"no separator", {kReceipt + "no separator", kInvalid + "no separator"}, {}, 0},
    };
    for (const Case& c : cases) {
        console.Clear();
        adEvents.clear();
        logins.clear();
        Deliver(c.msg);
        EXPECT_EQ(console.Texts(Engine::LogType::Warning), c.warnings) << c.msg;
        EXPECT_EQ(adEvents, c.adEvents) << c.msg;
        EXPECT_EQ(logins.size(), c.logins) << c.msg;
        EXPECT_THAT(console.Texts(Engine::LogType::Error), IsEmpty()) << c.msg;
    }
    EXPECT_TRUE(onMainThread);
}

TEST_F(NativeReceiverTest, SplittingKeepsEveryEmptyField) {
    // There is one field more than there are separators, so "%%" gives three empty fields and an
    // empty text gives one. The field counts used in routing depend on this.
    EXPECT_THAT(NativeReceiver::Split("%%"), ElementsAre("", "", ""));
    EXPECT_THAT(NativeReceiver::Split("a%%b%"), ElementsAre("a", "", "b", ""));
    EXPECT_THAT(NativeReceiver::Split(""), ElementsAre(""));
}

TEST_F(NativeReceiverTest, ASignInResultArrivesReadWithItsTokenMaskedInEveryLine) {
    // The payload is the second field, so "%later" is cut off before the JSON is read but still
    // appears in the receipt line.
    Deliver(R"(YLoginMsg%{"errorCode":0,"state":true,"token":"tok-secret","type":2}%later)");
    ASSERT_EQ(logins.size(), 1U);
    ASSERT_NE(logins[0], nullptr);
    EXPECT_TRUE(logins[0]->state);
    EXPECT_EQ(logins[0]->token, "tok-secret");
    EXPECT_EQ(logins[0]->type, Login::YLoginTypeEnum::GOOGLE);
    // A member missing from the payload stays null, which keeps it distinct from an empty message.
    EXPECT_TRUE(logins[0]->errorMsg.IsNull());
    EXPECT_THAT(console.Texts(Engine::LogType::Warning),
                ElementsAre(kReceipt + R"(YLoginMsg%{"errorCode":0,"state":true,"token":"******","type":2}%later)"));

    // A "%" inside the token cuts the payload: the result is lost, and no line shows any of the token.
    console.Clear();
    logins.clear();
    // Splitting leaves {"state":true,"token":"ab as the payload, which is not valid JSON. The
    // receipt line masks the whole message and finds the closing quote, while the error line masks
    // the cut payload and ends right after the stars.
    Deliver(R"(YLoginMsg%{"state":true,"token":"ab%cd"})");
    ASSERT_EQ(logins.size(), 1U);
    EXPECT_EQ(logins[0], nullptr);
    const auto lines = console.Texts();
    EXPECT_THAT(console.Texts(Engine::LogType::Warning),
                ElementsAre(kReceipt + R"(YLoginMsg%{"state":true,"token":"******"})"));
    ASSERT_EQ(console.Texts(Engine::LogType::Error).size(), 1U);
    EXPECT_THAT(console.Texts(Engine::LogType::Error)[0], HasSubstr("JsonUtil ToObject Fail, error:"));
    EXPECT_THAT(console.Texts(Engine::LogType::Error)[0], HasSubstr(R"(content:[{"state":true,"token":"******])"));
    // "ab" is the part of the token that remains in the cut payload, so the search covers the
    // error line as well as the receipt.
    for (const std::string& line : lines) {
        EXPECT_THAT(line, Not(HasSubstr("ab"))) << line;
    }

    // A mis-tagged sign-in message is masked too.
    console.Clear();
    // Masking looks for the token member and not for the message's tag, and it allows spaces
    // around the colon.
    Deliver(R"(yloginmsg%{"token" : "zz-secret"})");
    EXPECT_THAT(console.Texts(Engine::LogType::Warning), ElementsAre(kReceipt + R"(yloginmsg%{"token" : "******"})",
                                                                     kInvalid + R"(yloginmsg%{"token" : "******"})"));
}

TEST_F(NativeReceiverTest, TheTokenMaskerCoversEveryShapeOfValue) {
    struct Case {
        std::string text;
        std::string masked;
    };
    // An empty, null or missing value is left alone, as there is nothing to hide. A number is
    // masked without gaining quotes, an escaped quote does not end the value, and a value with no
    // closing quote is masked to the end of the text. The word "token" standing as another
    // member's value hides nothing.
    const Case cases[] = {
        {R"({"token":""})", R"({"token":""})"},
        {R"({"token":null,"a":1})", R"({"token":null,"a":1})"},
        {R"({"token":12345,"a":1})", R"({"token":******,"a":1})"},
        {R"({"token":"a\"b","x":"token"})", R"({"token":"******","x":"token"})"},
        {R"({"token":"cut)", R"({"token":"******)"},
        {R"({"token":)", R"({"token":)"},
        {R"("token" "token":"a" "token")", R"("token" "token":"******" "token")"},
        {R"([{"token":"a"},{"token":"b"}])", R"([{"token":"******"},{"token":"******"}])"},
        // The closing quote of a bare "token" opens the member that follows it.
        {R"({"token"token":"abcd1234"})", R"({"token"token":"******"})"},
        // A "token" value that is the name of the member after it.
        {"{\"token\":\r\"token\":\"abcd1234\"}", "{\"token\":\r\"******\":\"******\"}"},
        {R"({"token":"token","a":"abcd1234"})", R"({"token":"******","a":"abcd1234"})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SecretMask::MaskToken(c.text), c.masked) << c.text;
    }
}

TEST_F(NativeReceiverTest, HugeAndInvalidTextsAreHandledWholeAndLoggedCutAndWellFormed) {
    const std::string place(100000, 'p');
    // The prefix up to the last "%" is 28 bytes long, so the whole message has 100028 bytes. The
    // listener gets the full place id, and only the logged text is cut at kLoggedBytes.
    Deliver("YAdMsg%nativeAd%OnAdClicked%" + place);
    EXPECT_THAT(adEvents, ElementsAre("nativeAd|OnAdClicked|" + place));
    const std::string logged = console.Texts(Engine::LogType::Warning).at(0);
    EXPECT_EQ(logged, kReceipt + ("YAdMsg%nativeAd%OnAdClicked%" + place).substr(0, NativeReceiver::kLoggedBytes) +
                          "... (100028 bytes)");
    EXPECT_THAT(console.Texts(Engine::LogType::Log),
                ElementsAre("YSDK AdMgr =====> OnAdEvent: NATIVE//OnAdClicked//" +
                            place.substr(0, NativeReceiver::kLoggedBytes) + "... (100000 bytes)"));

    console.Clear();
    adEvents.clear();
    // The bytes \xff and \xfe are each invalid, and a \xc3 with no byte after it is a broken
    // sequence, so each of the four shows as one U+FFFD in the log. The unreadable type falls back
    // to NONE, which is why the event is heard twice.
    Deliver("YAdMsg%\xff\xfe%\xc3%p\xc3");
    EXPECT_THAT(adEvents, ElementsAre("||p\xc3", "||p\xc3")) << "the place id passes unchanged";
    EXPECT_THAT(console.Texts(Engine::LogType::Warning),
                ElementsAre(kReceipt + "YAdMsg%\xEF\xBF\xBD\xEF\xBF\xBD%\xEF\xBF\xBD%p\xEF\xBF\xBD"));
    EXPECT_THAT(console.Texts(Engine::LogType::Log), ElementsAre("YSDK AdMgr =====> OnAdEvent: NONE////p\xEF\xBF\xBD"));

    // The JSON helper's error line for a sign-in payload is masked, cut and well-formed too.
    console.Clear();
    // The count in the error line is taken after masking and before invalid bytes are replaced: 1
    // byte for \xff, 17 for {"token":"******" and 100000 for the filler make 100018.
    Deliver("YLoginMsg%\xff{\"token\":\"t-secret\"" + place);
    ASSERT_EQ(console.Texts(Engine::LogType::Error).size(), 1U);
    const std::string error = console.Texts(Engine::LogType::Error)[0];
    EXPECT_EQ(Engine::Utf8::Sanitize(error), error);
    EXPECT_THAT(error, HasSubstr("content:[\xEF\xBF\xBD{\"token\":\"******\"ppp"));
    EXPECT_THAT(error, HasSubstr("... (100018 bytes)]"));
    // The line holds the parser's message as well as the cut content, so the bound leaves room for
    // both while still failing if the full payload were written.
    EXPECT_LT(error.size(), 2 * NativeReceiver::kLoggedBytes);
}

TEST_F(NativeReceiverTest, MessagesFromTheDevicesThreadDuringFramesAreHandledInOrderOnTheMainThread) {
    std::vector<std::string> expected;
    for (int i = 0; i < 300; ++i) {
        const std::string place = std::to_string(i);
        expected.push_back("interstitialAd|OnAdImpression|" + place);
        Engine::SimulatedDevice::SendFromNative("YAdMsg%interstitialAd%OnAdImpression%" + place);
        // Frames run at i = 0, 25 and so on up to 275, while the other thread may still be
        // sending, so handling overlaps with queueing. How many messages a given frame takes is
        // left open, and only the final order is checked.
        if (i % 25 == 0) {
            Engine::PlayerLoop::RunFrame(kFrame);
        }
    }
    // Messages that missed the frames in the loop are waited for and then handled by one last
    // frame.
    Engine::SimulatedDevice::WaitUntilSent();
    Engine::PlayerLoop::RunFrame(kFrame);
    EXPECT_EQ(adEvents, expected);
    EXPECT_TRUE(onMainThread);
}

TEST_F(NativeReceiverTest, HandlingWaitsForTheMainThreadQueueAndAManagerErrorLeavesTheRestQueued) {
    NativeReceiver::instance()->OnNativeCallBack("YAdMsg%rewardAd%OnAdClosed%1");
    EXPECT_THAT(adEvents, IsEmpty()) << "nothing happens inside the call";
    // The fixture's listener was added earlier and runs first, so it records place "1" before this
    // one throws.
    Ad::AdMgr::AddListener(Ad::AdType::NONE, [](const Ad::YAdCallBack& callBack) {
        if (callBack.adPlaceId == "1") {
            throw std::runtime_error("listener failed");
        }
    });
    NativeReceiver::instance()->OnNativeCallBack("YAdMsg%rewardAd%OnAdClosed%2");
    // The exception ends this frame's handling after the first message but does not leave
    // RunFrame. The second message stays queued, and the next frame delivers it.
    Engine::PlayerLoop::RunFrame(kFrame);
    EXPECT_THAT(adEvents, ElementsAre("rewardAd|OnAdClosed|1"));
    Engine::PlayerLoop::RunFrame(kFrame);
    EXPECT_THAT(adEvents, ElementsAre("rewardAd|OnAdClosed|1", "rewardAd|OnAdClosed|2"));
}

TEST_F(NativeReceiverTest, ASecondReceiverDestroysItsObjectAndTheFirstStays) {
    NativeReceiver* first = NativeReceiver::instance();
    EXPECT_EQ(first->GetGameObject()->Name(), "NativeReceiver");
    Engine::GameObject* other = Engine::GameObject::Create("Other");
    // A second receiver finds the instance already taken and destroys the object it sits on, which
    // is gone after the next frame.
    other->AddComponent<NativeReceiver>();
    Engine::PlayerLoop::RunFrame(kFrame);
    EXPECT_EQ(Engine::GameObject::Find("Other"), nullptr);
    EXPECT_EQ(NativeReceiver::instance(), first);

    Engine::Object::Destroy(first->GetGameObject());
    // The destruction is complete after this frame, and first must not be used from here on.
    // Asking for the instance then creates a new receiver, which the delivery below shows to be
    // working.
    Engine::PlayerLoop::RunFrame(kFrame);
    NativeReceiver* second = NativeReceiver::instance();
    ASSERT_NE(second, nullptr);
    Deliver("YAdMsg%bannerAd%OnAdLoaded%p");
    EXPECT_THAT(adEvents, ElementsAre("bannerAd|OnAdLoaded|p"));
}

} // namespace
} // namespace SDK::Common
