#pragma once

#include "engine/async/PlayerLoopAwaiter.h"

#include <concepts>
#include <utility>

namespace Engine {

// Resumes once the predicate answers true: asked when the wait begins (true then: no suspension),
// then at every run of the loop point, in turn with the point's other waits.
template <class Predicate>
requires std::predicate<Predicate&>
class WaitUntilAwaiter final : public PlayerLoopAwaiter {
public:
    WaitUntilAwaiter(Predicate predicate, PlayerLoopTiming timing, CancellationToken token)
        : PlayerLoopAwaiter(timing, std::move(token)), m_Predicate(std::move(predicate)) {}

private:
    bool IsReadyAtStart() override { return m_Predicate(); }
    bool IsReadyAtPoll() override { return m_Predicate(); }

    Predicate m_Predicate;
};

template <class Predicate>
WaitUntilAwaiter<Predicate> WaitUntil(Predicate predicate, PlayerLoopTiming timing = PlayerLoopTiming::Update,
                                      CancellationToken token = {}) {
    return WaitUntilAwaiter<Predicate>(std::move(predicate), timing, std::move(token));
}

template <class Predicate>
WaitUntilAwaiter<Predicate> WaitUntil(Predicate predicate, CancellationToken token) {
    return WaitUntilAwaiter<Predicate>(std::move(predicate), PlayerLoopTiming::Update, std::move(token));
}

} // namespace Engine
