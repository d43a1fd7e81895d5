/*
 * Tests an owner object that adds listeners to the global event table and takes them out again on
 * Clear or destruction. It records only the listeners whose add was accepted, so it never removes
 * one that somebody else registered. Removal obeys the dispatch rule of the table: during a Send
 * it waits for the end.
 */
#include "corvane/core/GameEventMgr.h"

#include "corvane/core/GameEvent.h"
#include "support/StaticsFixture.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Corvane::GameEvent;
using Corvane::GameEventMgr;

struct Window {
    explicit Window(std::vector<std::string>& l) : log(&l) {}
    void OnOpen() { log->push_back("open"); }
    void OnGold(int gold) { log->push_back("gold " + std::to_string(gold)); }
    // Mixes value, reference and floating types to show that five arguments arrive intact and in
    // order: 1, "b", 2.0f, true and 3L are logged as "named 1b2y3".
    void OnNamed(int a, const std::string& b, float c, bool d, long e) {
        log->push_back("named " + std::to_string(a) + b + std::to_string(static_cast<int>(c)) + (d ? "y" : "n") +
                       std::to_string(e));
    }
    std::vector<std::string>* log;
};

class GameEventMgrTest : public Testing::StaticsFixture {
protected:
    // Hands over the log and leaves it empty, so each expectation covers only the sends since the
    // last one.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    Window window{calls};
};

TEST_F(GameEventMgrTest, ClearRemovesWhatThisOwnerAdded) {
    GameEventMgr mgr;
    mgr.AddEvent(1, Engine::Action<>(&window, &Window::OnOpen));
    mgr.AddEvent<int>(2, Engine::Action<int>(&window, &Window::OnGold));
    mgr.AddEvent<int, const std::string&, float, bool, long>(
        3, Engine::Action<int, const std::string&, float, bool, long>(&window, &Window::OnNamed));
    GameEvent::Send(1);
    GameEvent::Send(2, 5);
    GameEvent::Send(3, 1, "b", 2.0f, true, 3L);
    EXPECT_EQ(Take(), (std::vector<std::string>{"open", "gold 5", "named 1b2y3"}));

    mgr.Clear();
    GameEvent::Send(1);
    GameEvent::Send(2, 5);
    GameEvent::Send(3, 1, "b", 2.0f, true, 3L);
    EXPECT_TRUE(Take().empty());
    // A second Clear finds nothing recorded and does nothing.
    mgr.Clear();
}

TEST_F(GameEventMgrTest, ListenerRegisteredByAnotherOwnerIsNotRecorded) {
    EXPECT_TRUE(GameEvent::AddEventListener<int>(2, Engine::Action<int>(&window, &Window::OnGold)));
    GameEventMgr mgr;
    // An equal listener is already in the table, so this add is refused and not recorded. Had it
    // been recorded, Clear would remove the listener added directly above.
    mgr.AddEvent<int>(2, Engine::Action<int>(&window, &Window::OnGold));
    mgr.Clear();
    GameEvent::Send(2, 8);
    EXPECT_EQ(Take(), std::vector<std::string>{"gold 8"});
}

TEST_F(GameEventMgrTest, DestroyingTheOwnerRemovesItsListeners) {
    {
        GameEventMgr mgr;
        mgr.AddEvent(1, Engine::Action<>(&window, &Window::OnOpen));
    }
    GameEvent::Send(1);
    EXPECT_TRUE(Take().empty());
}

// The window is still called once after Clear, in the send that was running. A listener's target
// must therefore outlive the current Send, not merely the call to Clear.
TEST_F(GameEventMgrTest, ClearDuringASendTakesEffectWhenTheSendEnds) {
    auto mgr = std::make_unique<GameEventMgr>();
    GameEvent::AddEventListener(1, Engine::Action<>([this, &mgr] {
                                    calls.push_back("closer");
                                    mgr->Clear();
                                }));
    mgr->AddEvent(1, Engine::Action<>(&window, &Window::OnOpen));

    GameEvent::Send(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"closer", "open"}));
    GameEvent::Send(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"closer"});
}

} // namespace
