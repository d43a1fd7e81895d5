/*
 * Checks the manager that passes analytics calls on to a list of back ends and keeps the
 * attribution record. A test first sets the table of back ends, because the manager builds its
 * list from that table at its first use and does not read it again. The back ends write each call
 * they receive into one shared log, prefixed with their name, so the log shows both what arrived
 * and in which order. DoInit starts the back ends and then reports the network of the stored
 * record; after that, a change of the record is reported as it happens.
 */
#include "corvane/sdk/event/EventMgr.h"

#include "corvane/sdk/common/SdkRegistrations.h"
#include "corvane/sdk/event/IUnScanable.h"
#include "engine/base/Console.h"
#include "engine/base/Exception.h"
#include "engine/base/StandardOutput.h"
#include "support/StaticsFixture.h"
#include "support/corvane/RecordingEventMgr.h"

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace SDK::Event {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::RecordingEventMgr;

// A type of its own and not a second instance, since Register builds its table from types. The
// name given here becomes the prefix of its log lines.
struct BackEndA final : RecordingEventMgr {
    BackEndA() : RecordingEventMgr("A") {}
};
struct BackEndB final : RecordingEventMgr {
    BackEndB() : RecordingEventMgr("B") {}
};
// A back end in every respect, but marked to stay out of the fan-out.
struct UnScanable final : RecordingEventMgr, Code::SDK::IUnScanable {
    // If this class were registered, its name would turn up as a prefix in the log.
    UnScanable() : RecordingEventMgr("unscanable") {}
};
// The first back end, which does what the test gives it on each call it receives.
struct ActingBackEnd final : RecordingEventMgr {
    ActingBackEnd() : RecordingEventMgr("A") {}
    // Static because the manager creates the back end itself, which leaves a test no instance to
    // give the action to. The action outlives the test that set it, and it may refer to that
    // test's locals, so SetUp must clear it.
    static std::function<void(const std::string&)>& OnCall() {
        static std::function<void(const std::string&)> action;
        return action;
    }

protected:
    // The log line is already written when this hook runs: when the action throws, the line for
    // "A" is still in the log.
    void Received(const std::string& line) override {
        // Calling an empty std::function throws std::bad_function_call, so a test that sets no
        // action depends on this check.
        if (OnCall()) {
            OnCall()(line);
        }
    }
};

class AnalyticsEventMgrTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        // The recording back ends share one static log, so lines from an earlier test would
        // otherwise count in this one.
        RecordingEventMgr::Log().clear();
        ActingBackEnd::OnCall() = nullptr;
    }

    // The framework's table replaced by these back ends, in this order.
    template <class... BackEnds>
    static void Register() {
        // The pack expands in the order of the template arguments, and that order becomes the
        // order of the calls. The entries share one label, which the tests that use Register do
        // not look at.
        SdkRegistrations::SetEventBackEndsForTests({Registered<IMainEventMgr, BackEnds>("test back end")...});
    }

    static std::vector<std::string>& Log() { return RecordingEventMgr::Log(); }
};

// Makes sixteen calls in a fixed order, which the expected list of the fan-out test repeats.
// DoInit is not among them, as it also reports the network; tests that need it call it themselves.
void CallEveryOperation(IEventMgr& mgr) {
    const std::array<std::string, 2> keys{"level", "coins"};
    mgr.DoConfig(nullptr);
    mgr.LogEvent("start", std::make_shared<ParamMap>(ParamMap{{"level", 3}}));
    mgr.LogEvent("start");
    mgr.LogEvent("start", std::string(R"({"level":3})"));
    mgr.LogEventByKey("key", std::make_shared<ParamMap>(ParamMap{{"missing", nullptr}}));
    mgr.SetSuperProperties(R"({"channel":"store"})");
    mgr.Login("user-1");
    mgr.Logout();
    mgr.Identify("user-2");
    mgr.user_set("vip", true);
    mgr.user_setOnce("first", std::string("2027-01-02"));
    mgr.user_add("coins", 2.5f);
    mgr.user_append("tags", std::string("new"));
    mgr.user_unset(keys);
    mgr.user_delete();
    mgr.LogError("failed");
}

TEST_F(AnalyticsEventMgrTest, WithoutABackEndEveryCallDoesNothingAndTheAttributeReadsUnset) {
    Engine::ConsoleCapture console;
    Engine::StandardOutputCapture output;
    // The record exists before any DoInit or SetUserAttribute, so its network can be read at once.
    EXPECT_EQ(EventMgr::INSTANCE().attribute->network, "unset");
    CallEveryOperation(EventMgr::INSTANCE());
    EventMgr::INSTANCE().DoInit();
    EXPECT_THAT(console.Texts(), IsEmpty());
    EXPECT_THAT(output.Lines(), IsEmpty());
    EXPECT_EQ(EventMgr::INSTANCE().attribute->network, "unset");
    // These two fields start without a value, unlike network, so code that reads them must expect
    // null and an empty optional.
    EXPECT_EQ(EventMgr::INSTANCE().attribute->adid, nullptr);
    EXPECT_FALSE(EventMgr::INSTANCE().attribute->costAmount.has_value());
}

TEST_F(AnalyticsEventMgrTest, EveryOperationButDoConfigReachesEachBackEndInOrderWithTheSameObjects) {
    // The marked class stands between the other two, so skipping it must not end the registration
    // of those after it.
    Register<BackEndA, UnScanable, BackEndB>();
    CallEveryOperation(EventMgr::INSTANCE());
    // Fifteen lines for sixteen calls: DoConfig, the first call, has no line. Parameters left out
    // arrive as null.
    const std::vector<std::string> calls{"LogEvent start {level=3}",
                                         "LogEvent start null",
                                         "LogEvent start json {\"level\":3}",
                                         "LogEventByKey key {missing=null}",
                                         "SetSuperProperties {\"channel\":\"store\"}",
                                         "Login user-1",
                                         "Logout",
                                         "Identify user-2",
                                         "user_set vip=True",
                                         "user_setOnce first=2027-01-02",
                                         "user_add coins=2.5",
                                         "user_append tags=new",
                                         "user_unset level,coins",
                                         "user_delete",
                                         "LogError failed"};
    std::vector<std::string> expected;
    // One operation reaches both back ends before the next begins, so the log alternates between A
    // and B.
    for (const std::string& call : calls) {
        expected.push_back("A: " + call);
        expected.push_back("B: " + call);
    }
    EXPECT_EQ(Log(), expected) << "the marked class is never registered";
}

TEST_F(AnalyticsEventMgrTest, EveryBackEndGetsTheVeryMapArrayAndValueObjects) {
    std::vector<std::shared_ptr<RecordingEventMgr>> seen;
    // The factories are written out here to keep a pointer to what they make. The returned pointer
    // shares ownership with the one in seen, so both sides look at the same back end.
    SdkRegistrations::SetEventBackEndsForTests({{"A",
                                                 [&seen] {
                                                     return seen.emplace_back(std::make_shared<BackEndA>());
                                                 }},
                                                {"B", [&seen] {
                                                     return seen.emplace_back(std::make_shared<BackEndB>());
                                                 }}});
    const auto map = std::make_shared<ParamMap>(ParamMap{{"level", 3}});
    const std::array<std::string, 1> keys{"level"};
    EventMgr::INSTANCE().LogEvent("start", map);
    EventMgr::INSTANCE().user_unset(keys);
    EventMgr::INSTANCE().user_set("skin", std::string("red"));
    ASSERT_EQ(seen.size(), 2U);
    for (const auto& backEnd : seen) {
        // The single LogEvent with a map accounts for the one entry; user_unset and user_set add
        // none to maps.
        ASSERT_EQ(backEnd->maps.size(), 1U);
        EXPECT_EQ(backEnd->maps[0], map);
        // Compares addresses, not contents: each back end must have been given the storage of keys
        // itself, with no copy between.
        EXPECT_THAT(backEnd->arrays, ElementsAre(keys.data()));
    }
    EXPECT_EQ(seen[0]->values[0].As<std::string>(), seen[1]->values[0].As<std::string>());
}

TEST_F(AnalyticsEventMgrTest, ABackEndAddedDuringACallIsCalledInTheSameWalk) {
    Register<ActingBackEnd, BackEndB>();
    bool added = false;
    ActingBackEnd::OnCall() = [&added](const std::string&) {
        // The action runs on each call that A receives; the flag keeps it from adding a further C
        // on later ones.
        if (!added) {
            added = true;
            EventMgr::AddBackEndForTests(std::make_shared<RecordingEventMgr>("C"));
        }
    };
    // C joins the list while A is being called and still gets this event. A walk over a copy of
    // the list, or up to a length read beforehand, would miss it.
    EventMgr::INSTANCE().LogEvent("start");
    EXPECT_THAT(Log(), ElementsAre("A: LogEvent start null", "B: LogEvent start null", "C: LogEvent start null"));
}

TEST_F(AnalyticsEventMgrTest, ABackEndThatRaisesStopsTheWalkAndTheErrorReachesTheCaller) {
    Register<ActingBackEnd, BackEndB>();
    ActingBackEnd::OnCall() = [](const std::string&) {
        throw std::runtime_error("back end down");
    };
    EXPECT_THROW(EventMgr::INSTANCE().LogEvent("start"), std::runtime_error);
    // DoInit ends at A as well, so B is not started and the network report, which comes after all
    // the starts, does not happen.
    EXPECT_THROW(EventMgr::INSTANCE().DoInit(), std::runtime_error);
    EXPECT_THAT(Log(), ElementsAre("A: LogEvent start null", "A: DoInit"));
}

TEST_F(AnalyticsEventMgrTest, DoInitStartsTheBackEndsThenReportsTheStoredNetwork) {
    Register<BackEndA, BackEndB>();
    EventMgr::INSTANCE().DoInit();
    // All back ends are started before the first report, so none of them gets a user property
    // ahead of its own DoInit.
    EXPECT_THAT(Log(), ElementsAre("A: DoInit", "B: DoInit", "A: user_set AdjustAttribution=unset",
                                   "B: user_set AdjustAttribution=unset"));
    Log().clear();
    auto record = std::make_shared<YAttribute>();
    record->network = "Organic";
    EventMgr::INSTANCE().SetUserAttribute(record);
    EXPECT_THAT(Log(), ElementsAre("A: user_set AdjustAttribution=Organic", "B: user_set AdjustAttribution=Organic"))
        << "once started, a new record is reported at once";
    Log().clear();
    // A second DoInit starts the back ends again and reports the record stored now, "Organic", not
    // the "unset" of the first time.
    EventMgr::INSTANCE().DoInit();
    EXPECT_THAT(Log(), ElementsAre("A: DoInit", "B: DoInit", "A: user_set AdjustAttribution=Organic",
                                   "B: user_set AdjustAttribution=Organic"));
}

TEST_F(AnalyticsEventMgrTest, ARecordSetBeforeDoInitIsAnnouncedButReportedOnlyByDoInit) {
    Register<BackEndA>();
    std::vector<std::shared_ptr<YAttribute>> heard;
    EventMgr::onAttributeChange().Add([&heard](std::shared_ptr<YAttribute> record) { heard.push_back(record); });
    auto record = std::make_shared<YAttribute>();
    record->network = "Facebook Installs";
    EventMgr::INSTANCE().SetUserAttribute(record);
    EXPECT_THAT(heard, ElementsAre(record));
    // The listener has heard the new record, but no back end is told before it has been started.
    EXPECT_THAT(Log(), IsEmpty());
    EventMgr::INSTANCE().DoInit();
    EXPECT_THAT(Log(), ElementsAre("A: DoInit", "A: user_set AdjustAttribution=Facebook Installs"));
}

TEST_F(AnalyticsEventMgrTest, ANullRecordIsStoredAndAnnouncedAndANetworkOfNoneIsReportedWithoutAValue) {
    Register<BackEndA>();
    std::vector<std::shared_ptr<YAttribute>> heard;
    EventMgr::onAttributeChange().Add([&heard](std::shared_ptr<YAttribute> record) { heard.push_back(record); });
    EventMgr::INSTANCE().DoInit();
    Log().clear();
    // Null replaces the stored record and is still announced, so a listener has to expect it. With
    // no record there is no network to report, here or in the DoInit below.
    EventMgr::INSTANCE().SetUserAttribute(nullptr);
    EXPECT_EQ(EventMgr::INSTANCE().attribute, nullptr);
    EXPECT_THAT(heard, ElementsAre(nullptr));
    EXPECT_THAT(Log(), IsEmpty());
    EventMgr::INSTANCE().DoInit();
    EXPECT_THAT(Log(), ElementsAre("A: DoInit"));

    Log().clear();
    // A newly made record has a null network, unlike the "unset" the manager starts with. The
    // property is still sent, with null as its value.
    EventMgr::INSTANCE().SetUserAttribute(std::make_shared<YAttribute>());
    // Exactly one line although DoInit has run twice, so a repeated start must not add a second
    // report for one change.
    EXPECT_THAT(Log(), ElementsAre("A: user_set AdjustAttribution=null"));
}

TEST_F(AnalyticsEventMgrTest, RaisingTheChangeWithAnotherRecordReportsTheStoredOneBeforeTheLogicsListeners) {
    Register<BackEndA>();
    EventMgr::INSTANCE().DoInit();
    // Added after DoInit, so it stands behind the manager's own reaction to the change, and the
    // log shows that order.
    EventMgr::onAttributeChange().Add([](std::shared_ptr<YAttribute> record) {
        RecordingEventMgr::Log().push_back("listener: " + record->network.Value());
    });
    Log().clear();
    auto other = std::make_shared<YAttribute>();
    other->network = "other";
    // Raising the event directly leaves the stored record alone: the report says "unset", from the
    // manager, while the listener sees "other", from the argument.
    EventMgr::onAttributeChange().Invoke(other);
    EXPECT_THAT(Log(), ElementsAre("A: user_set AdjustAttribution=unset", "listener: other"));
}

TEST_F(AnalyticsEventMgrTest, TheBackEndsAreRegisteredOnceAtTheFirstUse) {
    int made = 0;
    SdkRegistrations::SetEventBackEndsForTests({{"A", [&made] {
                                                     ++made;
                                                     return std::make_shared<BackEndA>();
                                                 }}});
    EventMgr::INSTANCE().Logout();
    // By now the list exists, so the new table has no effect and the second Logout goes to the
    // same A, with made still at 1.
    SdkRegistrations::SetEventBackEndsForTests({Registered<IMainEventMgr, BackEndB>("B")});
    EventMgr::INSTANCE().Logout();
    EXPECT_EQ(made, 1);
    EXPECT_THAT(Log(), ElementsAre("A: Logout", "A: Logout"));
}

} // namespace
} // namespace SDK::Event
