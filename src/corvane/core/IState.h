#pragma once

#include <type_traits>

namespace Corvane {

template <class T>
requires std::is_enum_v<T>
class StateMachine;

// A state of a StateMachine<T>, registered under a key of the enumeration T. Implementations belong
// to the game logic; they keep the machine given to Regiseter and answer it from GetStateMachine.
template <class T>
requires std::is_enum_v<T>
class IState {
public:
    virtual ~IState() = default;

    virtual T Name() const = 0;
    virtual void SetName(T value) = 0;
    // Called once when the state is registered with `stateMachine`, which must outlive the state's
    // use of it.
    virtual void Regiseter(StateMachine<T>& stateMachine) = 0;
    virtual StateMachine<T>* GetStateMachine() const = 0;
    // The state becomes current; `lastState` was current before it (null on the machine's first change).
    virtual void Enter(IState* lastState) = 0;
    // The state stops being current; `nextState` follows it.
    virtual void Exit(IState* nextState) = 0;
};

} // namespace Corvane
