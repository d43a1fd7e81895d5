/*
 * Tests a state machine keyed by an enum, using states that write every call into a journal. A
 * change runs Exit on the old state, moves the current and last pointers, runs Enter on the new
 * state and finally notifies the listeners. The journal gives the order of the calls and the two
 * pointers give the resulting state, so most tests check both. Failures and nested changes are
 * covered too, since they expose where in that sequence the pointers move.
 */
#include "corvane/core/StateMachine.h"

#include "corvane/core/GameFrameworkException.h"
#include "engine/base/Console.h"
#include "support/StaticsFixture.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvane::StateMachineTesting {
enum class GameState { Menu, Battle, Result, Alias };
} // namespace Corvane::StateMachineTesting

// The specialization has to stand before any code that turns a GameState into text, because a
// template can't be specialized after it was implicitly instantiated for that type.
template <>
struct Engine::EnumNames<Corvane::StateMachineTesting::GameState> {
    static std::string_view Name(Corvane::StateMachineTesting::GameState state) {
        using Corvane::StateMachineTesting::GameState;
        switch (state) {
        case GameState::Menu:
            return "Menu";
        case GameState::Battle:
            return "Battle";
        case GameState::Result:
            return "Result";
        case GameState::Alias:
            return "Alias";
        }
        // Reached for values outside the enum. An empty name leads to the number being printed, as
        // in "State 9 not found!".
        return "";
    }
};

namespace Corvane::StateMachineTesting {
namespace {

using Machine = StateMachine<GameState>;
using State = IState<GameState>;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes every call it gets into a shared journal; a step may be given extra work.
class JournalState final : public State {
public:
    JournalState(std::string label, std::vector<std::string>& journal)
        : m_Label(std::move(label)), m_Journal(journal) {}

    GameState Name() const override { return m_Name; }
    void SetName(GameState value) override { m_Name = value; }
    // Logging the name as it is now makes the order visible: a state not yet named would report
    // Menu, the zero value, instead of its key.
    void Regiseter(Machine& stateMachine) override {
        m_Machine = &stateMachine;
        m_Journal.push_back(m_Label + ".Regiseter as " + Engine::ToText(m_Name));
    }
    Machine* GetStateMachine() const override { return m_Machine; }
    // The entry is written before the extra work runs, so it is in the journal even when that work
    // throws, and it stands ahead of the entries of a nested change.
    void Enter(State* lastState) override {
        m_Journal.push_back(m_Label + ".Enter(" + LabelOf(lastState) + ")");
        if (onEnter) {
            onEnter();
        }
    }
    void Exit(State* nextState) override {
        m_Journal.push_back(m_Label + ".Exit(" + LabelOf(nextState) + ")");
        if (onExit) {
            onExit();
        }
    }

    static std::string LabelOf(const State* state) {
        // The downcast is valid because every state registered in these tests is a JournalState.
        // Null gets its own label, as the first change has no last state.
        return state ? static_cast<const JournalState*>(state)->m_Label : "null";
    }

    std::function<void()> onEnter;
    std::function<void()> onExit;

private:
    std::string m_Label;
    // Held by reference, so the journal must outlive the state; that lets several states and the
    // listener write into one sequence.
    std::vector<std::string>& m_Journal;
    GameState m_Name{};
    Machine* m_Machine = nullptr;
};

class StateMachineTest : public Testing::StaticsFixture {
protected:
    // Registers menu and battle but leaves Result and Alias without a state, so tests can use
    // those keys as missing ones. The journal is cleared last to drop the entries made by
    // registering.
    void SetUp() override {
        StaticsFixture::SetUp();
        m_Machine.RegisterState(GameState::Menu, m_Menu);
        m_Machine.RegisterState(GameState::Battle, m_Battle);
        m_Machine.OnStateChange += [this](StateEvent event, State* current, State* last) {
            m_Journal.push_back("changed " + Engine::ToText(event) + " " + JournalState::LabelOf(current) + " from " +
                                JournalState::LabelOf(last));
        };
        m_Journal.clear();
    }

    std::vector<std::string> m_Journal;
    Machine m_Machine;
    const std::shared_ptr<JournalState> m_Menu = std::make_shared<JournalState>("menu", m_Journal);
    const std::shared_ptr<JournalState> m_Battle = std::make_shared<JournalState>("battle", m_Journal);
};

// With no current state there is nothing to exit, so the journal starts with Enter, which gets
// null.
TEST_F(StateMachineTest, FirstChangeEntersWithoutALastState) {
    EXPECT_EQ(m_Machine.currentState, nullptr);

    EXPECT_EQ(m_Machine.ChangeState(GameState::Menu), m_Menu);

    EXPECT_THAT(m_Journal, ElementsAre("menu.Enter(null)", "changed STATE_CHANGED menu from null"));
    EXPECT_EQ(m_Machine.currentState, m_Menu);
    EXPECT_EQ(m_Machine.lastState, nullptr);
}

// Exit is told which state comes next and Enter which one came before, so each side can react to
// its counterpart.
TEST_F(StateMachineTest, ChangeExitsTheOldStateThenEntersTheNewOneThenTellsTheListener) {
    m_Machine.ChangeState(GameState::Menu);
    m_Journal.clear();

    EXPECT_EQ(m_Machine.ChangeState(GameState::Battle), m_Battle);

    EXPECT_THAT(m_Journal,
                ElementsAre("menu.Exit(battle)", "battle.Enter(menu)", "changed STATE_CHANGED battle from menu"));
    EXPECT_EQ(m_Machine.currentState, m_Battle);
    EXPECT_EQ(m_Machine.lastState, m_Menu);
}

// A refused change must write one console line, call no state or listener and leave both pointers
// alone. Asking for the current state returns it with a warning; asking for an unregistered key
// returns null with an error.
TEST_F(StateMachineTest, RefusedChangesLeaveEverythingAsItWas) {
    // Registering menu a second time also renames it to Alias. The message for the Menu key still
    // says "Menu", so the text comes from the key and not from the state's own name.
    m_Machine.RegisterState(GameState::Alias, m_Menu);
    m_Machine.ChangeState(GameState::Menu);
    m_Machine.ChangeState(GameState::Battle);
    // Going back to menu makes battle the last state, so that lastState has a value a refused
    // change could disturb.
    m_Machine.ChangeState(GameState::Menu);
    struct Case {
        GameState key;
        bool answersCurrent;
        Engine::ConsoleLine line;
    };
    const Case cases[] = {
        {GameState::Menu, true, {Engine::LogType::Warning, "State Menu is already the current state!"}},
        // One object under two keys: the key asked for is the one named.
        {GameState::Alias, true, {Engine::LogType::Warning, "State Alias is already the current state!"}},
        {GameState::Result, false, {Engine::LogType::Error, "State Result not found!"}},
        {static_cast<GameState>(9), false, {Engine::LogType::Error, "State 9 not found!"}},
    };
    for (const auto& c : cases) {
        m_Journal.clear();
        Engine::ConsoleCapture console;

        const auto answer = m_Machine.ChangeState(c.key);

        EXPECT_EQ(answer, c.answersCurrent ? m_Menu : nullptr) << c.line.text;
        EXPECT_THAT(console.Lines(), ElementsAre(c.line));
        EXPECT_THAT(m_Journal, IsEmpty()) << c.line.text;
        EXPECT_EQ(m_Machine.currentState, m_Menu) << c.line.text;
        EXPECT_EQ(m_Machine.lastState, m_Battle) << c.line.text;
    }
}

TEST_F(StateMachineTest, RegisteringNamesTheStateBeforeTellingItTheMachine) {
    const auto result = std::make_shared<JournalState>("result", m_Journal);

    m_Machine.RegisterState(GameState::Result, result);

    EXPECT_THAT(m_Journal, ElementsAre("result.Regiseter as Result"));
    EXPECT_EQ(result->GetStateMachine(), &m_Machine);
    EXPECT_EQ(m_Machine.GetState(GameState::Result), result);
    EXPECT_EQ(m_Machine.GetState(GameState::Alias), nullptr);
}

// RegisterState swaps only the object stored under the key. The old one stays current, without an
// Exit call, until the next change.
TEST_F(StateMachineTest, RegisteringAgainReplacesTheStateAndKeepsTheCurrentOne) {
    m_Machine.ChangeState(GameState::Menu);
    const auto newMenu = std::make_shared<JournalState>("newMenu", m_Journal);

    m_Machine.RegisterState(GameState::Menu, newMenu);

    EXPECT_EQ(m_Machine.GetState(GameState::Menu), newMenu);
    EXPECT_EQ(m_Machine.currentState, m_Menu);
    // The registered object is no longer the current one, so changing to its key is a change.
    m_Journal.clear();
    // The machine compares objects, not keys. Menu is current under this key, yet newMenu is
    // another object, so a full exit and enter takes place.
    EXPECT_EQ(m_Machine.ChangeState(GameState::Menu), newMenu);
    EXPECT_THAT(m_Journal,
                ElementsAre("menu.Exit(newMenu)", "newMenu.Enter(menu)", "changed STATE_CHANGED newMenu from menu"));
}

TEST_F(StateMachineTest, NullStateIsRefusedAndRegistersNothing) {
    try {
        m_Machine.RegisterState(GameState::Result, nullptr);
        // Without this the test would pass silently if no exception came, since the message check
        // sits in the handler.
        FAIL() << "no exception";
    } catch (const GameFrameworkException& e) {
        EXPECT_EQ(e.Message(), "Can not register a null state for 'Result'.");
    }
    EXPECT_EQ(m_Machine.GetState(GameState::Result), nullptr);
}

// A throwing step ends the change where it stands, and nothing is rolled back. If Exit throws,
// menu is still current; if Enter or the listener throws, the pointers have already moved to
// battle, with menu as last.
TEST_F(StateMachineTest, ExceptionsFromTheStepsReachTheCaller) {
    enum class Thrower { Exit, Enter, Listener };
    struct Case {
        Thrower thrower;
        const char* current;
        const char* last;
        std::vector<std::string> journal;
    };
    const Case cases[] = {
        {Thrower::Exit, "menu", "null", {"menu.Exit(battle)"}},
        {Thrower::Enter, "battle", "menu", {"menu.Exit(battle)", "battle.Enter(menu)"}},
        {Thrower::Listener,
         "battle",
         "menu",
         {"menu.Exit(battle)", "battle.Enter(menu)", "changed STATE_CHANGED battle from menu"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.thrower));
        // Each case gets its own machine, because a failed change leaves the pointers in a
        // different place each time.
        Machine machine;
        const auto menu = std::make_shared<JournalState>("menu", m_Journal);
        const auto battle = std::make_shared<JournalState>("battle", m_Journal);
        machine.RegisterState(GameState::Menu, menu);
        machine.RegisterState(GameState::Battle, battle);
        machine.ChangeState(GameState::Menu);
        const auto fail = [] {
            throw std::runtime_error("step failed");
        };
        // The failure is armed only after the change to menu, so it strikes in the change from
        // menu to battle.
        if (c.thrower == Thrower::Exit) {
            menu->onExit = fail;
        } else if (c.thrower == Thrower::Enter) {
            battle->onEnter = fail;
        }
        machine.OnStateChange += [&](StateEvent event, State* current, State* last) {
            m_Journal.push_back("changed " + Engine::ToText(event) + " " + JournalState::LabelOf(current) + " from " +
                                JournalState::LabelOf(last));
            if (c.thrower == Thrower::Listener) {
                fail();
            }
        };
        // Drops the entries from registering and from entering menu, leaving just the change under
        // test.
        m_Journal.clear();

        EXPECT_THROW(machine.ChangeState(GameState::Battle), std::runtime_error);

        EXPECT_THAT(m_Journal, ::testing::ElementsAreArray(c.journal));
        EXPECT_EQ(JournalState::LabelOf(machine.currentState.get()), c.current);
        EXPECT_EQ(JournalState::LabelOf(machine.lastState.get()), c.last);
    }
}

// The inner change runs while the outer one is still inside battle's Enter. Battle is already
// current by then, so it gets a proper Exit before result is entered.
TEST_F(StateMachineTest, AChangeMadeInsideEnterHolds) {
    const auto result = std::make_shared<JournalState>("result", m_Journal);
    m_Machine.RegisterState(GameState::Result, result);
    m_Machine.ChangeState(GameState::Menu);
    m_Battle->onEnter = [this] {
        m_Machine.ChangeState(GameState::Result);
    };
    m_Journal.clear();

    // The outer call returns the state that is current when it ends, which is result and not the
    // battle it asked for. Callers can't assume that the answer matches their key.
    EXPECT_EQ(m_Machine.ChangeState(GameState::Battle), result);

    // The outer change tells the listener about the machine as the inner change left it.
    EXPECT_THAT(m_Journal,
                ElementsAre("menu.Exit(battle)", "battle.Enter(menu)", "battle.Exit(result)", "result.Enter(battle)",
                            "changed STATE_CHANGED result from battle", "changed STATE_CHANGED result from battle"));
    EXPECT_EQ(m_Machine.currentState, result);
    EXPECT_EQ(m_Machine.lastState, m_Battle);
}

} // namespace
} // namespace Corvane::StateMachineTesting
