/*
 * Exercises the static front end through which events are sent and listened to, by number or by
 * name. A name is first turned into a number, so both forms share one table and one number space.
 * Listeners are matched on the argument types of the Send, and Shutdown empties the table and the
 * interface registry while names keep their ids.
 */
#include "corvane/core/GameEvent.h"

#include "engine/base/Exception.h"
#include "engine/base/Type.h"
#include "support/StaticsFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Corvane::GameEvent;

// Plain functions can't capture the test object, so they reach its log through this pointer. It is
// set only between SetUp and TearDown; calling a handler outside that span would dereference null.
std::vector<std::string>* g_Calls = nullptr;

void OnPlain() {
    g_Calls->push_back("plain");
}
void OnInt(int v) {
    g_Calls->push_back("int " + std::to_string(v));
}
void OnText(const std::string& s) {
    g_Calls->push_back("text " + s);
}
void OnFive(int a, int b, int c, int d, int e) {
    g_Calls->push_back("five " + std::to_string(a + b + c + d + e));
}
void OnSix(int a, int b, int c, int d, int e, int f) {
    g_Calls->push_back("six " + std::to_string(a + b + c + d + e + f));
}

class IClock {
    ENGINE_TYPE(IClock)
    virtual ~IClock() = default;
};
ENGINE_DEFINE_TYPE(IClock, Engine::Type::Interface<IClock>("Game", "IClock"))
struct Clock : IClock {};

class GameEventTest : public Testing::StaticsFixture {
protected:
    void SetUp() override {
        StaticsFixture::SetUp();
        g_Calls = &calls;
    }
    void TearDown() override {
        g_Calls = nullptr;
        StaticsFixture::TearDown();
    }
    // Returns the entries logged so far and empties the log for the next check.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
};

// Two adds of the same function compare equal, so the second reports false and the event calls it
// once.
TEST_F(GameEventTest, EqualListenerIsAcceptedOnceAndCalledOnce) {
    EXPECT_TRUE(GameEvent::AddEventListener(5, &OnPlain));
    EXPECT_FALSE(GameEvent::AddEventListener(5, &OnPlain));
    GameEvent::Send(5);
    EXPECT_EQ(Take(), std::vector<std::string>{"plain"});
}

// Four sends give three entries. The send without arguments reaches only OnPlain, the literal
// reaches the text listener, and the long reaches nobody, because it isn't converted to int.
TEST_F(GameEventTest, SendCallsOnlyTheListenersThatFitItsArguments) {
    GameEvent::AddEventListener<int>(7, &OnInt);
    GameEvent::AddEventListener<const std::string&>(7, &OnText);
    GameEvent::AddEventListener(7, &OnPlain);

    GameEvent::Send(7);
    GameEvent::Send(7, "t");
    GameEvent::Send(7, 3);
    GameEvent::Send(7, 3L);
    EXPECT_EQ(Take(), (std::vector<std::string>{"plain", "text t", "int 3"}));
}

// The first name used gets id 1, so 1 and "score" reach the same listener.
TEST_F(GameEventTest, NamesAndTheirIdsAreTheSameEvent) {
    EXPECT_TRUE(GameEvent::AddEventListener<int>("score", &OnInt));
    EXPECT_EQ(Corvane::RuntimeId::ToRuntimeId("score"), 1);
    GameEvent::Send(1, 10);
    GameEvent::Send("score", 20);

    // Ids used directly are not reserved. A name that comes later can be allotted the same number
    // and then trigger listeners that were added by number.
    GameEvent::AddEventListener(2, &OnPlain);
    GameEvent::Send("never registered"); // allots id 2, which already has a listener
    EXPECT_EQ(Corvane::RuntimeId::ToRuntimeId("never registered"), 2);

    // Removal by name also ends delivery by number, so 30 is never logged.
    GameEvent::RemoveEventListener<int>("score", &OnInt);
    GameEvent::Send(1, 30);
    EXPECT_EQ(Take(), (std::vector<std::string>{"int 10", "int 20", "plain"}));
}

// Sums show that no argument is lost: 1 to 6 make 21, 1 to 5 make 15.
TEST_F(GameEventTest, LongestParameterListsByIdAndByName) {
    GameEvent::AddEventListener<int, int, int, int, int, int>(3, &OnSix);
    GameEvent::AddEventListener<int, int, int, int, int>("five", &OnFive);
    GameEvent::Send(3, 1, 2, 3, 4, 5, 6);
    GameEvent::Send("five", 1, 2, 3, 4, 5);
    EXPECT_EQ(Take(), (std::vector<std::string>{"six 21", "five 15"}));
}

TEST_F(GameEventTest, GeneralRemovalTakesOutATypedListener) {
    GameEvent::AddEventListener<int>(4, &OnInt);
    // The general form wraps an equal Action<int>, so it matches the typed listener without naming
    // its parameter types.
    GameEvent::RemoveEventListener(4, Corvane::AnyDelegate(Engine::Action<int>(&OnInt)));
    GameEvent::Send(4, 1);
    EXPECT_TRUE(Take().empty());
}

// A delegate passed to Send is delivered as data. It is not invoked, and the received copy
// compares equal to the one sent.
TEST_F(GameEventTest, GeneralCallbackIsSentAsAnArgument) {
    Corvane::AnyDelegate received;
    GameEvent::AddEventListener<Corvane::AnyDelegate>(
        9, Engine::Action<Corvane::AnyDelegate>([&received](Corvane::AnyDelegate d) { received = std::move(d); }));
    const Corvane::AnyDelegate sent{Engine::Action<int>(&OnInt)};
    GameEvent::Send(9, sent);
    EXPECT_TRUE(received == sent);
}

TEST_F(GameEventTest, NullNameChangesNothing) {
    // Sits on id 1, the number the next new name would get, so a null name that was wrongly
    // allotted an id would hit this listener or shift the id checked below.
    GameEvent::AddEventListener(1, &OnPlain);
    const std::function<void()> operations[] = {
        [] { GameEvent::AddEventListener(nullptr, &OnPlain); },
        [] { GameEvent::RemoveEventListener(nullptr, &OnPlain); },
        [] { GameEvent::RemoveEventListener(nullptr, Corvane::AnyDelegate(Engine::Action<>(&OnPlain))); },
        [] { GameEvent::Send(nullptr); },
        [] { GameEvent::Send(nullptr, 1); },
    };
    // Each operation has to throw before it touches names or listeners; the checks after the loop
    // confirm that neither changed.
    for (const auto& operation : operations) {
        EXPECT_THROW(operation(), Engine::ArgumentNullException);
    }
    EXPECT_EQ(Corvane::RuntimeId::ToRuntimeId("first name"), 1) << "no id was allotted";
    GameEvent::Send(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"plain"});
}

// Since "tick" still means 1 after Shutdown, code that cached the number stays valid, but its
// listeners have to be added again.
TEST_F(GameEventTest, ShutdownDropsListenersAndInterfacesButNotNames) {
    GameEvent::AddEventListener("tick", &OnPlain);
    GameEvent::EventMgr().RegWrapInterface<IClock>(std::make_shared<Clock>());
    ASSERT_NE(GameEvent::Get<IClock>(), nullptr);

    GameEvent::Shutdown();
    GameEvent::Send("tick");
    GameEvent::Send(1);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(GameEvent::Get<IClock>(), nullptr);
    EXPECT_EQ(Corvane::RuntimeId::ToRuntimeId("tick"), 1);
}

// Shutdown inside a listener doesn't cut the running Send short: OnPlain is still called. Only the
// following Send finds nobody.
TEST_F(GameEventTest, ShutdownFromAListenerLetsTheRunningSendFinish) {
    GameEvent::AddEventListener(2, Engine::Action<>([] {
                                    g_Calls->push_back("first");
                                    GameEvent::Shutdown();
                                }));
    GameEvent::AddEventListener(2, &OnPlain);
    GameEvent::Send(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"first", "plain"}));
    GameEvent::Send(2);
    EXPECT_TRUE(Take().empty());
}

} // namespace
