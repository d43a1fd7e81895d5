#pragma once

#include <functional>

namespace Engine {

// Services that plug into the early update, after the native messages and the starts, in this order.
enum class EarlyUpdateStep {
    Assets, // the asset store completes due operations
    Web,    // web transfers progress
};

// Runs frames. Each frame: the clock; the early update (native messages, Start of new components,
// the asset and web steps, the async end-of-early-update point); the fixed steps; the update (the
// async update point, components' Update, routines waiting for the next frame or for time); the
// late update; the audio mix of the frame's unscaled time; the end of frame (routines waiting for
// it, deferred destruction). Nothing a callback throws escapes a frame: it is written to the
// console and the frame goes on.
class PlayerLoop {
public:
    // A negative delta counts as zero. InvalidOperationException when called from inside a frame.
    static void RunFrame(float unscaledDeltaSeconds);

    // Installs (or, with an empty function, removes) the work of a plug-in step.
    static void SetEarlyUpdateStep(EarlyUpdateStep step, std::function<void()> work);

    // Puts the clock, the message queue, the application and screen settings back to their first
    // values. The plug-in steps stay installed: they are wiring, not state.
    static void ResetForTests();
};

} // namespace Engine
