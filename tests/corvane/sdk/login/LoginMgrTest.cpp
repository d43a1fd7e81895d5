/*
 * Checks the login manager: how it picks a back end by provider, how it builds its registry, and
 * how sign-in results from the native side reach the callbacks. The registry and the callback list
 * are static and built at the first use, so a test sets its table of back ends before it touches
 * the manager. Results enter through NativeReceiver::HandleMessage as a text payload or through
 * OnNativeCallBack as a record; they are logged with the token masked and then passed to the
 * callbacks in turn. A journal shared by the test's back ends records how many were made and which
 * were started.
 */
#include "corvane/sdk/login/LoginMgr.h"

#include "corvane/sdk/common/NativeMgr.h"
#include "corvane/sdk/common/NativeReceiver.h"
#include "corvane/sdk/common/SdkRegistrations.h"
#include "engine/android/SimulatedDevice.h"
#include "engine/base/Console.h"
#include "engine/base/Exception.h"
#include "support/StaticsFixture.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace SDK::Login {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Their numbers run from 0 to 3 in this order, which the payloads below rely on: a "type" of 2
// reads as GOOGLE.
constexpr YLoginTypeEnum kProviders[] = {YLoginTypeEnum::DEFAULT, YLoginTypeEnum::FACEBOOK, YLoginTypeEnum::GOOGLE,
                                         YLoginTypeEnum::TWITTER};

// What the back ends of a test did, in order, across all of them.
struct Journal {
    std::vector<std::string> entries;
    // Raised in the factory and not in the constructor, so it tells how far the registration got
    // through the table.
    int made = 0;
};

// A back end with a session of its own: signing in gives it a user and a token, signing out drops them.
class SessionBackEnd final : public IMainLoginMgr {
public:
    SessionBackEnd(YLoginTypeEnum type, std::string name, std::shared_ptr<Journal> journal)
        : m_Type(type), m_Name(std::move(name)), m_Journal(std::move(journal)) {}

    YLoginTypeEnum GetLoginType() const override { return m_Type; }
    void DoInit() override { m_Journal->entries.push_back(m_Name + " DoInit"); }
    // Signing in and out changes only this flag and leaves no entry, so the journal's entries are
    // DoInit lines alone.
    void DoLogin() override { m_SignedIn = true; }
    void DoLogout() override { m_SignedIn = false; }
    bool IsLogin() override { return m_SignedIn; }
    Engine::NullableString GetAssetToken() override { return Signed("tok-" + m_Name); }
    Engine::NullableString GetUserId() override { return Signed("id-" + m_Name); }
    Engine::NullableString GetUserName() override { return Signed("user " + m_Name); }
    Engine::NullableString GetPhotoUrl() override { return Signed("https://photos.test/" + m_Name); }

private:
    // Without a session the answer is null and not empty text, so a test can tell "no value" from
    // an empty value.
    Engine::NullableString Signed(std::string value) const {
        return m_SignedIn ? Engine::NullableString(std::move(value)) : nullptr;
    }

    YLoginTypeEnum m_Type;
    std::string m_Name;
    std::shared_ptr<Journal> m_Journal;
    bool m_SignedIn = false;
};

// Every message this manager writes, and what the callbacks of ON_LOGIN_RESULT received.
class LoginMgrTest : public Testing::StaticsFixture {
protected:
    // Makes a table entry, not a back end: nothing is created until the manager calls the factory.
    // The name also serves as the entry's label, which the error for a duplicate provider quotes.
    Registration<IMainLoginMgr> BackEnd(YLoginTypeEnum type, std::string name) {
        // Captures a copy of the shared pointer and not this, so the journal stays alive as long
        // as the factory or a back end made by it.
        return {name, [journal = journal, type, name] {
                    ++journal->made;
                    return std::make_shared<SessionBackEnd>(type, name, journal);
                }};
    }

    // Reaching ON_LOGIN_RESULT already counts as a use of the manager and builds the registry, so
    // a test with back ends must set its table first.
    void Record() {
        LoginMgr::ON_LOGIN_RESULT() += [this](std::shared_ptr<const SignCallBackMsg> msg) {
            received.push_back(msg);
        };
    }

    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::vector<std::shared_ptr<const SignCallBackMsg>> received;
    // As a member it captures from before SetUp to the end of the test, so a test that needs a
    // fresh view has to clear it.
    Engine::ConsoleCapture console;
};

// One line per record, null texts marked, so that a table can name what each callback should see.
std::string Describe(const std::shared_ptr<const SignCallBackMsg>& msg) {
    // A missing record reads "none". Otherwise the order is code, message, state, token, type, as
    // in "5 'cancelled' false <null> DEFAULT"; the quotes keep an empty token, '', apart from a
    // null one.
    if (msg == nullptr) {
        return "none";
    }
    const auto text = [](const Engine::NullableString& value) {
        return value.IsNull() ? std::string("<null>") : "'" + value.Value() + "'";
    };
    return std::to_string(msg->errorCode) + " " + text(msg->errorMsg) + " " + (msg->state ? "true" : "false") + " " +
           text(msg->token) + " " + Engine::ToText(msg->type);
}

TEST_F(LoginMgrTest, WithoutABackEndEveryRequestDoesNothingAndEveryQueryAnswersFalseOrNone) {
    // The requests return nothing, so their expected answer is the empty text; a query gives its
    // result as text, with "none" for null.
    struct Operation {
        const char* name;
        std::function<std::string(LoginMgr&, YLoginTypeEnum)> call;
        std::string answer;
    };
    const auto text = [](Engine::NullableString value) {
        return value.IsNull() ? std::string("none") : "'" + value.Value() + "'";
    };
    const Operation operations[] = {
        {"DoLogin",
         [](LoginMgr& mgr, YLoginTypeEnum type) {
             mgr.DoLogin(type);
             return std::string();
         },
         ""},
        {"DoLogout",
         [](LoginMgr& mgr, YLoginTypeEnum type) {
             mgr.DoLogout(type);
             return std::string();
         },
         ""},
        {"IsLogin", [](LoginMgr& mgr, YLoginTypeEnum type) { return Engine::ToText(mgr.IsLogin(type)); }, "False"},
        {"GetAssetToken", [&](LoginMgr& mgr, YLoginTypeEnum type) { return text(mgr.GetAssetToken(type)); }, "none"},
        {"GetUserId", [&](LoginMgr& mgr, YLoginTypeEnum type) { return text(mgr.GetUserId(type)); }, "none"},
        {"GetUserName", [&](LoginMgr& mgr, YLoginTypeEnum type) { return text(mgr.GetUserName(type)); }, "none"},
        {"GetPhotoUrl", [&](LoginMgr& mgr, YLoginTypeEnum type) { return text(mgr.GetPhotoUrl(type)); }, "none"},
    };
    // A second object must behave like INSTANCE(), since the registry does not belong to one
    // object.
    LoginMgr separate;
    for (const YLoginTypeEnum type : kProviders) {
        for (const Operation& operation : operations) {
            const std::string where = std::string(operation.name) + "(" + Engine::ToText(type) + ")";
            EXPECT_EQ(operation.call(LoginMgr::INSTANCE(), type), operation.answer) << where;
            EXPECT_EQ(operation.call(separate, type), operation.answer) << where << " on another LoginMgr";
        }
        EXPECT_EQ(LoginMgr::GetEntity(type), nullptr) << Engine::ToText(type);
    }
    LoginMgr::INSTANCE().DoInit();
    EXPECT_THAT(console.Texts(), IsEmpty());
}

TEST_F(LoginMgrTest, RequestsGoToTheBackEndOfTheirProviderOnly) {
    SdkRegistrations::SetLoginBackEndsForTests({BackEnd(YLoginTypeEnum::GOOGLE, "google")});
    LoginMgr& mgr = LoginMgr::INSTANCE();
    ASSERT_NE(LoginMgr::GetEntity(YLoginTypeEnum::GOOGLE), nullptr);
    EXPECT_EQ(LoginMgr::GetEntity(YLoginTypeEnum::GOOGLE)->GetLoginType(), YLoginTypeEnum::GOOGLE);
    EXPECT_EQ(LoginMgr::GetEntity(YLoginTypeEnum::FACEBOOK), nullptr);

    EXPECT_FALSE(mgr.IsLogin(YLoginTypeEnum::GOOGLE));
    EXPECT_TRUE(mgr.GetAssetToken(YLoginTypeEnum::GOOGLE).IsNull()) << "the back end's own none";
    // No back end is registered for FACEBOOK, so this request is dropped in silence and must not
    // fall through to the one that exists.
    mgr.DoLogin(YLoginTypeEnum::FACEBOOK);
    EXPECT_FALSE(mgr.IsLogin(YLoginTypeEnum::GOOGLE)) << "another provider's sign-in reaches no back end";

    mgr.DoLogin(YLoginTypeEnum::GOOGLE);
    EXPECT_TRUE(mgr.IsLogin(YLoginTypeEnum::GOOGLE));
    EXPECT_FALSE(mgr.IsLogin(YLoginTypeEnum::FACEBOOK));
    EXPECT_EQ(mgr.GetAssetToken(YLoginTypeEnum::GOOGLE), "tok-google");
    EXPECT_EQ(mgr.GetUserId(YLoginTypeEnum::GOOGLE), "id-google");
    EXPECT_EQ(mgr.GetUserName(YLoginTypeEnum::GOOGLE), "user google");
    EXPECT_EQ(mgr.GetPhotoUrl(YLoginTypeEnum::GOOGLE), "https://photos.test/google");
    // The same null as for a signed-out user, so a caller cannot tell from it that the provider
    // has no back end.
    EXPECT_TRUE(mgr.GetAssetToken(YLoginTypeEnum::TWITTER).IsNull());

    mgr.DoLogout(YLoginTypeEnum::GOOGLE);
    EXPECT_FALSE(mgr.IsLogin(YLoginTypeEnum::GOOGLE));
    EXPECT_TRUE(mgr.GetUserId(YLoginTypeEnum::GOOGLE).IsNull());
    // All the calls above went to one instance, which is how the session outlasts the single call.
    EXPECT_EQ(journal->made, 1);
    EXPECT_THAT(console.Texts(), IsEmpty());
}

TEST_F(LoginMgrTest, TheRegistryIsBuiltOnceAtTheFirstUseAndStartedInRegistrationOrder) {
    SdkRegistrations::SetLoginBackEndsForTests(
        {BackEnd(YLoginTypeEnum::TWITTER, "twitter"), BackEnd(YLoginTypeEnum::FACEBOOK, "facebook")});
    EXPECT_EQ(journal->made, 0) << "nothing is made before the first use";
    // Adding a callback is the first use here, and it makes both back ends at once although no
    // provider was asked for.
    Record();
    EXPECT_EQ(journal->made, 2);

    SdkRegistrations::SetLoginBackEndsForTests({BackEnd(YLoginTypeEnum::GOOGLE, "google")});
    // DoInit does not remember an earlier run: each call starts all back ends again in the order
    // of the table, which gives four entries for two calls.
    LoginMgr::INSTANCE().DoInit();
    LoginMgr::INSTANCE().DoInit();
    EXPECT_THAT(journal->entries,
                ElementsAre("twitter DoInit", "facebook DoInit", "twitter DoInit", "facebook DoInit"));
    EXPECT_EQ(LoginMgr::GetEntity(YLoginTypeEnum::GOOGLE), nullptr) << "the registry never changes";
    EXPECT_EQ(journal->made, 2);

    // Start-up starts them too, once per Init.
    journal->entries.clear();
    // A simulated device takes the place of the native side before the start-up code runs.
    Engine::SimulatedDevice::Install({});
    Common::NativeMgr::Init();
    EXPECT_THAT(journal->entries, ElementsAre("twitter DoInit", "facebook DoInit"));
}

TEST_F(LoginMgrTest, ABackEndWhoseConstructorUsesTheManagerFindsItWithoutBackEndsYet) {
    std::vector<std::string> seen;
    SdkRegistrations::SetLoginBackEndsForTests(
        {{"curious", [&] {
              // Runs while the registry is still being built. The manager must already be usable
              // at this point and must not begin building again, or this call would repeat itself
              // without end.
              seen.push_back(LoginMgr::GetEntity(YLoginTypeEnum::GOOGLE) == nullptr ? "no entity" : "an entity");
              LoginMgr::INSTANCE().DoInit();
              seen.push_back(Engine::ToText(LoginMgr::INSTANCE().IsLogin(YLoginTypeEnum::GOOGLE)));
              return std::make_shared<SessionBackEnd>(YLoginTypeEnum::GOOGLE, "curious", journal);
          }}});
    // Once the factory has returned, the same lookup finds the back end, so the empty view was
    // limited to the time of construction.
    EXPECT_NE(LoginMgr::GetEntity(YLoginTypeEnum::GOOGLE), nullptr);
    EXPECT_THAT(seen, ElementsAre("no entity", "False"));
    EXPECT_THAT(journal->entries, IsEmpty()) << "the DoInit inside construction reached no back end";
}

TEST_F(LoginMgrTest, ATableWithTwoBackEndsOfOneProviderLeavesTheManagerUnusableForTheRun) {
    // Four entries with the clash at the third, so that one entry remains behind it to show where
    // registration ends.
    SdkRegistrations::SetLoginBackEndsForTests(
        {BackEnd(YLoginTypeEnum::GOOGLE, "google"), BackEnd(YLoginTypeEnum::TWITTER, "twitter-a"),
         BackEnd(YLoginTypeEnum::TWITTER, "twitter-b"), BackEnd(YLoginTypeEnum::FACEBOOK, "facebook")});
    // The key is the number of the provider, 3 for TWITTER, and the brackets hold the label of the
    // entry that was refused, not of the one already there.
    const std::string duplicate = "An item with the same key has already been added. Key: 3 (twitter-b)";
    try {
        LoginMgr::INSTANCE();
        ADD_FAILURE() << "the duplicate provider was accepted";
    } catch (const Engine::ArgumentException& error) {
        EXPECT_EQ(error.Message(), duplicate);
    }
    // The duplicate itself is counted, because a back end must exist before GetLoginType can be
    // asked; "facebook" behind it is not made.
    EXPECT_EQ(journal->made, 3) << "registration stops at the duplicate";

    // Even with the table mended, every later use raises the first error and makes nothing.
    SdkRegistrations::SetLoginBackEndsForTests({BackEnd(YLoginTypeEnum::GOOGLE, "google")});
    // Constructing a manager raises nothing; the stored error appears when one of its methods is
    // used.
    LoginMgr separate;
    // Static calls, calls on another object and the start-up code are all tried, as each of them
    // has to meet the same stored error.
    const std::function<void()> uses[] = {
        [] { LoginMgr::INSTANCE(); },
        [] { LoginMgr::GetEntity(YLoginTypeEnum::GOOGLE); },
        [&separate] { separate.IsLogin(YLoginTypeEnum::GOOGLE); },
        [&separate] { separate.DoInit(); },
        [] { LoginMgr::ON_LOGIN_RESULT(); },
        [] { LoginMgr::OnNativeCallBack(std::make_shared<SignCallBackMsg>()); },
        [] { Common::NativeMgr::Init(); },
    };
    Engine::SimulatedDevice::Install({});
    for (std::size_t i = 0; i < std::size(uses); ++i) {
        try {
            uses[i]();
            // Reached only if the use did not raise; the loop then goes on, so one run shows all
            // the uses that behave differently.
            ADD_FAILURE() << "use " << i << " did not raise";
        } catch (const Engine::ArgumentException& error) {
            EXPECT_EQ(error.Message(), duplicate) << "use " << i;
        }
    }
    EXPECT_EQ(journal->made, 3);
    // OnNativeCallBack raises before it writes its log line, so a result that reaches nobody is
    // not logged either.
    EXPECT_THAT(console.Texts(), Not(testing::Contains(HasSubstr("OnSignCallBack"))));
}

TEST_F(LoginMgrTest, ASecondRecordOfAProviderIsRefusedAndTheFirstStays) {
    // A record with no content but its provider, which is the key under which the manager stores
    // it.
    struct TestRecord : LoginConfig {
        explicit TestRecord(YLoginTypeEnum type) : m_Type(type) {}
        YLoginTypeEnum GetLoginType() const override { return m_Type; }
        YLoginTypeEnum m_Type;
    };
    LoginMgr& mgr = LoginMgr::INSTANCE();
    const auto firstTwitter = std::make_shared<TestRecord>(YLoginTypeEnum::TWITTER);
    const auto google = std::make_shared<TestRecord>(YLoginTypeEnum::GOOGLE);
    mgr.DoConfig(firstTwitter);
    mgr.DoConfig(google);
    try {
        mgr.DoConfig(std::make_shared<TestRecord>(YLoginTypeEnum::TWITTER));
        ADD_FAILURE() << "a second TWITTER record was accepted";
    } catch (const Engine::ArgumentException& error) {
        // The same message as for a duplicate back end, but without a label in brackets, as a
        // record carries none.
        EXPECT_EQ(error.Message(), "An item with the same key has already been added. Key: 3");
    }
    // Compares pointers: the refused record must neither replace the first nor disturb the one for
    // GOOGLE.
    EXPECT_EQ(mgr.GetConfig(YLoginTypeEnum::TWITTER), firstTwitter);
    EXPECT_EQ(mgr.GetConfig(YLoginTypeEnum::GOOGLE), google);
    EXPECT_EQ(mgr.GetConfig(YLoginTypeEnum::FACEBOOK), nullptr);
    // Null is refused with an exception of its own, since there is no record to ask for a
    // provider.
    EXPECT_THROW(mgr.DoConfig(nullptr), Engine::ArgumentNullException);
    EXPECT_THAT(console.Texts(), IsEmpty());
}

TEST_F(LoginMgrTest, SignInPayloadsArriveAsRecordsAndAreLoggedWithTheTokenMasked) {
    // One payload with the record a callback should see, the text logged after "OnSignCallBack =
    // ", and whether the JSON helper writes an error line.
    struct Case {
        std::string payload;
        std::string record;
        std::string logged;
        bool errorLine;
    };
    // Members that are missing or null take their defaults, unknown ones are ignored, and a token
    // inside another object is not read. An empty token is logged as it is, since there is nothing
    // to mask. The unnamed type 9 passes through as a number. "null" and empty text give no record
    // and no error; text that is cut off, a member of the wrong kind, or an array gives no record
    // and one error line.
    const Case cases[] = {
        {R"({"state":true,"type":2,"token":"tok-A1"})", "0 <null> true 'tok-A1' GOOGLE",
         R"({"errorCode":0,"state":true,"token":"******","type":2})", false},
        {R"({"errorCode":5,"errorMsg":"cancelled"})", "5 'cancelled' false <null> DEFAULT",
         R"({"errorCode":5,"errorMsg":"cancelled","state":false,"type":0})", false},
        {R"({"errorCode":null,"errorMsg":null,"state":null,"token":null,"type":null})", "0 <null> false <null> DEFAULT",
         R"({"errorCode":0,"state":false,"type":0})", false},
        {R"({"token":"","type":1})", "0 <null> false '' FACEBOOK",
         R"({"errorCode":0,"state":false,"token":"","type":1})", false},
        {R"({"state":true,"provider":"x","session":{"token":"tok-B2"},"type":3})", "0 <null> true <null> TWITTER",
         R"({"errorCode":0,"state":true,"type":3})", false},
        {R"({"type":9,"token":"tok-C3"})", "0 <null> false 'tok-C3' 9",
         R"({"errorCode":0,"state":false,"token":"******","type":9})", false},
        {"null", "none", "", false},
        {"", "none", "", false},
        {R"({"state":true,"token":"tok-D4")", "none", "", true},
        {R"({"state":"yes","token":"tok-E5"})", "none", "", true},
        {R"({"token":12345678})", "none", "", true},
        {R"({"type":1e12})", "none", "", true},
        {R"([{"token":"tok-F6"}])", "none", "", true},
    };
    Record();
    for (const Case& c : cases) {
        // The capture and the received list span the whole table, so both are emptied or earlier
        // cases would be counted again.
        console.Clear();
        received.clear();
        // The part before the percent sign names the message and the rest is its payload, so this
        // takes the path of a real native message.
        Common::NativeReceiver::HandleMessage("YLoginMsg%" + c.payload);
        // The callback is called even when the payload could not be read; it then gets null. The
        // assertion is fatal because the next line reads element 0.
        ASSERT_EQ(received.size(), 1U) << c.payload;
        EXPECT_EQ(Describe(received[0]), c.record) << c.payload;
        EXPECT_THAT(console.Texts(Engine::LogType::Log), ElementsAre("OnSignCallBack = " + c.logged)) << c.payload;
        const std::vector<std::string> errors = console.Texts(Engine::LogType::Error);
        EXPECT_EQ(errors.size(), c.errorLine ? 1U : 0U) << c.payload;
        // The count above is checked without stopping the test, so the list may still be empty
        // here and must not be indexed blindly.
        if (c.errorLine && !errors.empty()) {
            EXPECT_THAT(errors[0], HasSubstr("JsonUtil ToObject Fail, error:")) << c.payload;
        }
        // Looks at all lines, error lines included: a message about an unreadable payload must not
        // repeat the token either. The test tokens start with "tok-", apart from the numeric one,
        // which is searched for by its digits.
        for (const std::string& line : console.Texts()) {
            EXPECT_THAT(line, Not(HasSubstr("tok-"))) << c.payload;
            EXPECT_THAT(line, Not(HasSubstr("12345678"))) << c.payload;
        }
    }
}

TEST_F(LoginMgrTest, EveryCallbackGetsTheResultInTheOrderAdded) {
    std::vector<std::string> calls;
    const auto msg = std::make_shared<SignCallBackMsg>();
    msg->state = true;
    msg->type = YLoginTypeEnum::GOOGLE;
    // A quote and a backslash are characters that JSON has to escape. The callback must get them
    // unchanged, while the log shows six stars whatever the token holds.
    msg->token = R"(t"q\uote-secret)";
    LoginMgr::ON_LOGIN_RESULT() += [&calls](std::shared_ptr<const SignCallBackMsg> got) {
        calls.push_back("first " + got->token.Value());
    };
    // Kept in a variable because the same handler is added again and taken out later; a lambda
    // written in place could not be named for the removal.
    const YLoginResultDelegate::Handler second = [&calls](std::shared_ptr<const SignCallBackMsg> got) {
        calls.push_back("second " + (got != nullptr ? Engine::ToText(got->type) : std::string("none")));
    };
    LoginMgr::ON_LOGIN_RESULT() += second;
    LoginMgr::OnNativeCallBack(msg);
    EXPECT_THAT(calls, ElementsAre(std::string("first ") + R"(t"q\uote-secret)", "second GOOGLE"));
    EXPECT_THAT(console.Texts(),
                ElementsAre(R"(OnSignCallBack = {"errorCode":0,"state":true,"token":"******","type":2})"));

    // The logic sets, adds and takes out callbacks as it likes.
    calls.clear();
    // Assigning an empty delegate drops both callbacks, so "first", which would read through the
    // null result sent below, is gone.
    LoginMgr::ON_LOGIN_RESULT() = YLoginResultDelegate();
    LoginMgr::ON_LOGIN_RESULT() += second;
    // Adding a handler twice is not refused or merged: it is then called twice for one result.
    LoginMgr::ON_LOGIN_RESULT() += second;
    LoginMgr::OnNativeCallBack(nullptr);
    EXPECT_THAT(calls, ElementsAre("second none", "second none"));
    calls.clear();
    // Takes out one of the two additions and not both, so a single call remains.
    LoginMgr::ON_LOGIN_RESULT() -= second;
    LoginMgr::OnNativeCallBack(msg);
    EXPECT_THAT(calls, ElementsAre("second GOOGLE"));
}

TEST_F(LoginMgrTest, ACallbackThatRaisesEndsTheDeliveryAndItsErrorPassesOn) {
    std::vector<std::string> calls;
    LoginMgr::ON_LOGIN_RESULT() += [&calls](std::shared_ptr<const SignCallBackMsg>) {
        calls.push_back("first");
        throw std::runtime_error("listener failed");
    };
    // Added after the one that throws, so it must not be called at all; the caller gets the first
    // callback's error unchanged.
    LoginMgr::ON_LOGIN_RESULT() += [&calls](std::shared_ptr<const SignCallBackMsg>) {
        calls.push_back("second");
    };
    try {
        LoginMgr::OnNativeCallBack(nullptr);
        ADD_FAILURE() << "the callback's error was lost";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "listener failed");
    }
    EXPECT_THAT(calls, ElementsAre("first"));
    // A null result is logged as an empty text after the equals sign. The line is there despite
    // the error because logging comes before the delivery.
    EXPECT_THAT(console.Texts(), ElementsAre("OnSignCallBack = ")) << "logged before the callbacks ran";
}

TEST_F(LoginMgrTest, AResultWithNoCallbackIsOnlyLogged) {
    auto msg = std::make_shared<SignCallBackMsg>();
    msg->errorCode = -7;
    msg->errorMsg = "no network";
    msg->token = "tok-never-shown";
    // With nobody listening the call must still succeed, and the token stays masked in the log
    // although no callback took it.
    LoginMgr::OnNativeCallBack(msg);
    EXPECT_THAT(
        console.Lines(),
        ElementsAre(Engine::ConsoleLine{
            Engine::LogType::Log,
            R"(OnSignCallBack = {"errorCode":-7,"errorMsg":"no network","state":false,"token":"******","type":0})"}));
}

} // namespace
} // namespace SDK::Login
