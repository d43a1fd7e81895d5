/*
 * Drives one frame at a time through a fixed order of phases, calling out to the clock, messages,
 * scene callbacks, routines and audio. A flag in World marks the time between the first phase and
 * the last, and a nested call is refused on it. Work for the plug-in steps is kept in a static
 * table and runs in each early update after the starts.
 */
#include "engine/loop/PlayerLoop.h"

#include "engine/async/LoopPoints.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Exception.h"
#include "engine/loop/Application.h"
#include "engine/loop/MessageQueue.h"
#include "engine/loop/Screen.h"
#include "engine/loop/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/World.h"

#include <array>
#include <cmath>

namespace Engine {
namespace {

// Indexed by the value of EarlyUpdateStep, so a new step needs a larger array. An empty function
// marks a step with nothing installed.
std::array<std::function<void()>, 2>& Steps() {
    static std::array<std::function<void()>, 2> steps;
    return steps;
}

void RunStep(EarlyUpdateStep step) {
    const auto& work = Steps()[static_cast<std::size_t>(step)];
    if (work) {
        Lifecycle::Guarded(work);
    }
}

// Clearing the flag in the destructor means that a frame left by an exception does not block the
// next one.
class FrameScope {
public:
    FrameScope() { World::SetInFrame(true); }
    ~FrameScope() { World::SetInFrame(false); }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;
};

void EarlyUpdate() {
    MessageQueue::DeliverQueued();
    Lifecycle::RunStarts();
    RunStep(EarlyUpdateStep::Assets);
    RunStep(EarlyUpdateStep::Web);
    LoopPoints::Run(PlayerLoopTiming::EndOfEarlyUpdate);
}

} // namespace

void PlayerLoop::RunFrame(float unscaledDeltaSeconds) {
    if (World::InFrame()) {
        // The outer frame's walks and its end-of-frame freeing would be pulled from under it.
        throw InvalidOperationException("A frame cannot run inside another frame.");
    }
    {
        FrameScope frame;
        // A clock never runs backwards nor jumps to infinity, whatever the caller measured.
        Time::BeginFrame(unscaledDeltaSeconds >= 0 && std::isfinite(unscaledDeltaSeconds) ? unscaledDeltaSeconds : 0);
        EarlyUpdate();
        // A frame may run no fixed step or several. With a step of 0.02 s and 0.05 s gathered, two
        // run and 0.01 s stays for later frames.
        while (Time::TakeFixedStep()) {
            Time::SetInFixedTimeStep(true);
            Lifecycle::RunFixedUpdate();
            Time::SetInFixedTimeStep(false);
        }
        LoopPoints::Run(PlayerLoopTiming::Update);
        Lifecycle::RunUpdate();
        RoutineScheduler::ResumeWaiting();
        Lifecycle::RunLateUpdate();
        // What the frame's updates left is what the frame sounds like.
        Lifecycle::Guarded([] { AudioEngine::Advance(Time::unscaledDeltaTime()); });
        // These routines resume before the queued destroys run, so they come ahead of this frame's
        // deferred destruction.
        RoutineScheduler::ResumeEndOfFrame();
        World::RunQueuedDestroys();
    }
    World::Collect();
}

void PlayerLoop::SetEarlyUpdateStep(EarlyUpdateStep step, std::function<void()> work) {
    Steps()[static_cast<std::size_t>(step)] = std::move(work);
}

void PlayerLoop::ResetForTests() {
    Time::Reset();
    MessageQueue::ResetForTests();
    Application::ResetForTests();
    Screen::ResetForTests();
}

} // namespace Engine
