/*
 * Keeps the frame clock in one static record. BeginFrame adds the frame's delta to the raw and
 * scaled totals and to a backlog of scaled time. TakeFixedStep then pays that backlog out one
 * fixed step per call until less than a step is left, and the remainder carries over to the next
 * frame.
 */
#include "engine/loop/Time.h"

#include "engine/base/Exception.h"

#include <algorithm>
#include <string>

namespace Engine {
namespace {

struct Clock {
    double time = 0;
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02F;
    float timeScale = 1;
    int frameCount = 0;
    // Scaled seconds not yet covered by fixed steps; never negative.
    double fixedBacklog = 0;
    bool inFixedStep = false;
};

Clock& State() {
    static Clock clock;
    return clock;
}

} // namespace

float Time::time() {
    return static_cast<float>(State().time);
}

double Time::timeAsDouble() {
    return State().time;
}

float Time::deltaTime() {
    return State().inFixedStep ? State().fixedDeltaTime : State().deltaTime;
}

float Time::unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}

float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}

float Time::fixedDeltaTime() {
    return State().fixedDeltaTime;
}

void Time::SetFixedDeltaTime(float seconds) {
    // Written as a negation so that NaN, which fails the comparison, is refused as well.
    if (!(seconds > 0)) {
        throw ArgumentOutOfRangeException("The fixed step must be a positive number of seconds, not " +
                                          std::to_string(seconds) + ".");
    }
    State().fixedDeltaTime = seconds;
}

int Time::frameCount() {
    return State().frameCount;
}

float Time::timeScale() {
    return State().timeScale;
}

void Time::SetTimeScale(float scale) {
    State().timeScale = scale;
}

bool Time::InFixedTimeStep() {
    return State().inFixedStep;
}

void Time::BeginFrame(float unscaledDeltaSeconds) {
    Clock& clock = State();
    clock.unscaledDeltaTime = unscaledDeltaSeconds;
    clock.unscaledTime += unscaledDeltaSeconds;
    // At a scale of 0.5, a raw delta of 0.04 moves scaled time and the backlog by 0.02, while
    // unscaledTime moves by the full 0.04.
    clock.deltaTime = unscaledDeltaSeconds * clock.timeScale;
    clock.time += clock.deltaTime;
    clock.frameCount += 1;
    // Time running backwards owes no fixed steps to the future.
    clock.fixedBacklog = std::max(0.0, clock.fixedBacklog + clock.deltaTime);
}

bool Time::TakeFixedStep() {
    Clock& clock = State();
    // From a backlog of 0.05 with a step of 0.02, two calls succeed, leaving about 0.03 and then
    // 0.01, and the third answers false.
    if (clock.fixedBacklog < clock.fixedDeltaTime) {
        return false;
    }
    const double left = clock.fixedBacklog - clock.fixedDeltaTime;
    // At a backlog of 1e18, for example, taking away 0.02 rounds back to the same double.
    if (left == clock.fixedBacklog) {
        // Too large a backlog for a step to shrink it (an infinite one, say): the steps would
        // never end, so it is dropped.
        clock.fixedBacklog = 0;
        return false;
    }
    clock.fixedBacklog = left;
    return true;
}

void Time::SetInFixedTimeStep(bool inStep) {
    State().inFixedStep = inStep;
}

void Time::Reset() {
    State() = Clock{};
}

} // namespace Engine
