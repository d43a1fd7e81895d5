/*
 * Drives one listener list through adds, removals and dispatches, and reads the outcome from a
 * shared log. Each Probe appends its name when called, so a pass reads as a string such as "ab",
 * and it may then edit the list from inside the dispatch. Edits made while a dispatch runs are
 * queued and take effect when the outermost one ends, whether it returns or throws; outside a
 * dispatch they apply at once.
 */
#include "corvane/core/EventDelegateData.h"

#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace {

// A listener that writes its name to the shared log, then runs its edit (once, when it has one).
struct Probe {
    std::string name;
    std::string* log = nullptr;
    std::function<void()> edit{};

    void Hit() {
        *log += name;
        // The edit is taken out before it runs, so a nested dispatch that reaches this probe
        // again, or a later pass after a throw, doesn't repeat it.
        if (auto once = std::exchange(edit, nullptr)) {
            once();
        }
    }
    // Each call builds a new delegate from the same object and method. These compare equal, which
    // is what lets a test remove a listener without keeping the one it added.
    Corvane::AnyDelegate Listener() { return Corvane::AnyDelegate(Engine::Action<>(this, &Probe::Hit)); }
};

class EventDelegateDataTest : public ::testing::Test {
protected:
    std::string Pass() { return Pass(data); }
    std::string Pass(Corvane::EventDelegateData& listeners) {
        // Clearing first makes the returned text describe this pass alone.
        log.clear();
        listeners.Callback();
        return log;
    }

    std::string log;
    Corvane::EventDelegateData data{3};
    Probe a{"a", &log}, b{"b", &log}, c{"c", &log}, d{"d", &log};
};

TEST_F(EventDelegateDataTest, EqualListenerIsRegisteredOnce) {
    EXPECT_TRUE(data.AddHandler(a.Listener()));
    EXPECT_FALSE(data.AddHandler(a.Listener()));
    EXPECT_TRUE(data.AddHandler(b.Listener()));
    EXPECT_EQ(Pass(), "ab");
}

TEST_F(EventDelegateDataTest, RemovalOutsideADispatchIsImmediate) {
    data.AddHandler(a.Listener());
    data.AddHandler(b.Listener());
    data.RmvHandler(c.Listener());
    EXPECT_EQ(Pass(), "ab") << "removing a listener that is not listed changes nothing";
    data.RmvHandler(a.Listener());
    EXPECT_EQ(Pass(), "b");
}

// Runs two passes per case: the first shows that the edit changes nothing yet, the second shows
// the list after the queue was applied.
TEST_F(EventDelegateDataTest, EditsDuringADispatchWaitForItsEnd) {
    struct Case {
        const char* what;
        std::function<void(Corvane::EventDelegateData&, Probe& a, Probe& b, Probe& c)> edit; // run by a
        std::string during, after;
    };
    const Case cases[] = {
        {"remove a later listener", [](auto& data, auto&, auto& b, auto&) { data.RmvHandler(b.Listener()); }, "ab",
         "a"},
        {"remove itself", [](auto& data, auto& a, auto&, auto&) { data.RmvHandler(a.Listener()); }, "ab", "b"},
        {"add a new listener", [](auto& data, auto&, auto&, auto& c) { EXPECT_TRUE(data.AddHandler(c.Listener())); },
         "ab", "abc"},
        {"add then remove a new listener",
         [](auto& data, auto&, auto&, auto& c) {
             data.AddHandler(c.Listener());
             data.RmvHandler(c.Listener());
         },
         "ab", "ab"},
        {"add the same new listener twice",
         [](auto& data, auto&, auto&, auto& c) {
             // The duplicate check looks at current listeners, not at queued ones. Both adds are
             // therefore accepted, and c is called twice in the next pass.
             EXPECT_TRUE(data.AddHandler(c.Listener()));
             EXPECT_TRUE(data.AddHandler(c.Listener()));
         },
         "ab", "abcc"},
        {"remove and re-add a current listener",
         [](auto& data, auto&, auto& b, auto&) {
             data.RmvHandler(b.Listener());
             // The refused add queues nothing, so the earlier removal stands and only a is left.
             EXPECT_FALSE(data.AddHandler(b.Listener())) << "still current until the dispatch ends";
         },
         "ab", "a"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        Corvane::EventDelegateData listeners(3);
        listeners.AddHandler(a.Listener());
        listeners.AddHandler(b.Listener());
        a.edit = [&] {
            row.edit(listeners, a, b, c);
        };
        EXPECT_EQ(Pass(listeners), row.during);
        EXPECT_EQ(Pass(listeners), row.after);
    }
}

// In the first pass a logs and starts the nested dispatch, which logs "ab"; the outer one then
// goes on to b, giving "aabb". Applying the two queued adds of c and the removal of a leaves
// "bcc".
TEST_F(EventDelegateDataTest, NestedDispatchWalksTheSameListAndTheOutermostApplies) {
    data.AddHandler(a.Listener());
    data.AddHandler(b.Listener());
    a.edit = [this] {
        data.AddHandler(c.Listener());
        b.edit = [this] {
            data.RmvHandler(a.Listener());
        };
        data.Callback();
        // The nested dispatch has ended without applying anything: c is still only queued.
        EXPECT_TRUE(data.AddHandler(c.Listener()));
    };
    EXPECT_EQ(Pass(), "aabb");
    EXPECT_EQ(Pass(), "bcc");
}

// The queue has to be applied even when the dispatch ends by an exception; otherwise later adds
// would go on waiting for an end that never comes.
TEST_F(EventDelegateDataTest, ThrowingListenerEndsTheDispatchAndLeavesTheListsConsistent) {
    data.AddHandler(a.Listener());
    data.AddHandler(b.Listener());
    data.AddHandler(c.Listener());
    a.edit = [this] {
        data.AddHandler(d.Listener());
        data.RmvHandler(c.Listener());
    };
    b.edit = [] {
        throw std::runtime_error("listener failed");
    };

    log.clear();
    EXPECT_THROW(data.Callback(), std::runtime_error);
    EXPECT_EQ(log, "ab") << "the listeners after the throwing one are skipped";

    Probe e{"e", &log};
    data.AddHandler(e.Listener());
    EXPECT_EQ(Pass(), "abde") << "queued edits applied, and the next add no longer waits";
}

TEST_F(EventDelegateDataTest, RemovalTakesTheFirstEqualListener) {
    data.AddHandler(a.Listener());
    a.edit = [this] {
        data.AddHandler(c.Listener());
        data.AddHandler(b.Listener());
        data.AddHandler(c.Listener());
    };
    EXPECT_EQ(Pass(), "a");
    EXPECT_EQ(Pass(), "acbc");
    data.RmvHandler(c.Listener());
    // Removing the first c from "acbc" leaves "abc"; removing the last would leave "acb".
    EXPECT_EQ(Pass(), "abc");
}

} // namespace
