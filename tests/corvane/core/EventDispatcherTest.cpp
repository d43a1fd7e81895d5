/*
 * Covers sending events by number to typed listeners through a table common to all dispatchers. An
 * id leads to an entry holding its listeners, and the argument types of a Send decide which of
 * them are called. Clearing the table in the middle of a dispatch detaches the running entry
 * without ending it.
 */
#include "corvane/core/EventDispatcher.h"

#include "support/StaticsFixture.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

class EventDispatcherTest : public Testing::StaticsFixture {
protected:
    std::vector<std::string> calls;
};

// The second dispatcher both reaches and clears what the first one added, so ClearEventTable
// affects every user of the table, not just its caller.
TEST_F(EventDispatcherTest, TableIsSharedByEveryDispatcher) {
    Corvane::EventDispatcher first, second;
    first.AddEventListener(4, Engine::Action<int>([this](int v) { calls.push_back("got " + std::to_string(v)); }));
    second.Send(4, 9);
    EXPECT_EQ(calls, std::vector<std::string>{"got 9"});

    second.ClearEventTable();
    first.Send(4, 9);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(EventDispatcherTest, IdsWithoutListenersAreQuiet) {
    Corvane::EventDispatcher dispatcher;
    dispatcher.Send(12);
    dispatcher.Send(12, 1, std::string("x"));
    // Removing from an id that has no entry is a no-op, as is sending to it with or without
    // arguments.
    dispatcher.RemoveEventListener(12, Engine::Action<>([] {}));

    const Engine::Action<> listener([this] { calls.push_back("called"); });
    dispatcher.AddEventListener(12, listener);
    dispatcher.RemoveEventListener(12, listener);
    dispatcher.Send(12);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(dispatcher.AddEventListener(12, listener)) << "an emptied entry takes listeners again";
    dispatcher.Send(12);
    EXPECT_EQ(calls.size(), 1u);
}

// Four sends reach two listeners each, hence eight entries in pairs. A null char pointer arrives
// as empty text instead of being dropped.
TEST_F(EventDispatcherTest, EveryTextFormReachesATextListener) {
    Corvane::EventDispatcher dispatcher;
    dispatcher.AddEventListener(
        5, Engine::Action<const std::string&>([this](const std::string& s) { calls.push_back(s); }));
    dispatcher.AddEventListener(
        5, Engine::Action<std::string_view>([this](std::string_view s) { calls.emplace_back(s); }));

    const char* cText = "c";
    const char* none = nullptr;
    dispatcher.Send(5, "literal");
    dispatcher.Send(5, cText);
    dispatcher.Send(5, std::string_view("view"));
    dispatcher.Send(5, none);
    EXPECT_EQ(calls, (std::vector<std::string>{"literal", "literal", "c", "c", "view", "view", "", ""}));
}

TEST_F(EventDispatcherTest, ExplicitTemplateArgumentsChooseTheDeclaredType) {
    struct Unit {
        virtual ~Unit() = default;
    };
    struct Tank : Unit {};
    Corvane::EventDispatcher dispatcher;
    dispatcher.AddEventListener(6, Engine::Action<std::shared_ptr<Tank>>([this](auto) { calls.push_back("tank"); }));
    dispatcher.AddEventListener(6, Engine::Action<std::shared_ptr<Unit>>([this](auto) { calls.push_back("unit"); }));

    const auto tank = std::make_shared<Tank>();
    // The deduced type is shared_ptr<Tank>, which fits its own listener and also converts to
    // shared_ptr<Unit>.
    dispatcher.Send(6, tank);
    // Declared as shared_ptr<Unit>, the same object no longer reaches the Tank listener: matching
    // follows the declared type and doesn't look at the object behind it.
    dispatcher.Send<std::shared_ptr<Unit>>(6, tank);
    EXPECT_EQ(calls, (std::vector<std::string>{"tank", "unit", "unit"}));
}

// The running dispatch finishes on the detached entry, so "second" is still called. The listener
// added after the clear goes into a fresh entry that isn't being dispatched, so it is first called
// by the next Send.
TEST_F(EventDispatcherTest, EntryDroppedDuringItsDispatchLivesUntilTheDispatchEnds) {
    Corvane::EventDispatcher dispatcher;
    dispatcher.AddEventListener(8, Engine::Action<>([&] {
                                    calls.push_back("first");
                                    dispatcher.ClearEventTable();
                                    dispatcher.AddEventListener(8,
                                                                Engine::Action<>([this] { calls.push_back("new"); }));
                                }));
    dispatcher.AddEventListener(8, Engine::Action<>([this] { calls.push_back("second"); }));

    dispatcher.Send(8);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    dispatcher.Send(8);
    EXPECT_EQ(calls, std::vector<std::string>{"new"}) << "the new entry took the add at once";
}

} // namespace
