#pragma once

#include "corvane/core/GameFrameworkException.h"
#include "corvane/core/IState.h"
#include "corvane/utils/Utility.h"
#include "engine/base/Console.h"
#include "engine/base/Event.h"
#include "engine/base/ToText.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_map>

namespace Corvane {

enum class StateEvent : std::int32_t { STATE_CHANGED = 0 };

} // namespace Corvane

template <>
struct Engine::EnumNames<Corvane::StateEvent> {
    static std::string_view Name(Corvane::StateEvent event) {
        return event == Corvane::StateEvent::STATE_CHANGED ? "STATE_CHANGED" : "";
    }
};

namespace Corvane {

// States registered under keys of the enumeration T, one of them current. Keys print by their
// member names (Engine::EnumNames) in the machine's console lines.
template <class T>
requires std::is_enum_v<T>
class StateMachine {
public:
    using State = IState<T>;

    StateMachine() = default;
    // Registered states keep a reference to their machine, so a machine stays where it is.
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // The current state, null until the first successful change.
    std::shared_ptr<State> currentState;
    // The state that was current before the last change.
    std::shared_ptr<State> lastState;
    // Told (STATE_CHANGED, new current state, last state) after every change.
    Engine::Event<StateEvent, State*, State*> OnStateChange;

    // Replaces a state registered under the same key; sets the state's name before telling it about
    // the machine. The current state does not change. A null state raises GameFrameworkException.
    void RegisterState(T type, std::shared_ptr<State> gameState) {
        if (!gameState) {
            throw GameFrameworkException(
                *Utils::Utility::Text::Format("Can not register a null state for '{0}'.", type));
        }
        m_States[type] = gameState;
        gameState->SetName(type);
        gameState->Regiseter(*this);
    }

    // The state registered under the key, or null.
    std::shared_ptr<State> GetState(T stateName) const {
        const auto it = m_States.find(stateName);
        return it == m_States.end() ? nullptr : it->second;
    }

    // Exits the current state, enters the one under the key, then tells OnStateChange; answers the
    // current state after the call, null for an unknown key. Exceptions from the states and the
    // listener reach the caller: one from Exit leaves the machine as it was, one from Enter leaves it
    // switched. Each step reads the fields afresh, so a change made from inside a step holds.
    std::shared_ptr<State> ChangeState(T stateName) {
        const std::shared_ptr<State> next = GetState(stateName);
        if (!next) {
            Engine::Console::LogError(*Utils::Utility::Text::Format("State {0} not found!", stateName));
            return nullptr;
        }
        if (next == currentState) {
            Engine::Console::LogWarning(
                *Utils::Utility::Text::Format("State {0} is already the current state!", stateName));
            return currentState;
        }
        // Locals keep every state a step talks to alive through the step, whatever it re-registers.
        if (const std::shared_ptr<State> leaving = currentState) {
            leaving->Exit(next.get());
            lastState = currentState;
        } else {
            lastState = nullptr;
        }
        currentState = next;
        const std::shared_ptr<State> entering = currentState;
        const std::shared_ptr<State> left = lastState;
        entering->Enter(left.get());
        const std::shared_ptr<State> current = currentState;
        const std::shared_ptr<State> last = lastState;
        OnStateChange(StateEvent::STATE_CHANGED, current.get(), last.get());
        return currentState;
    }

private:
    std::unordered_map<T, std::shared_ptr<State>> m_States;
};

} // namespace Corvane
