#pragma once

namespace Corvane {

// A snapshot of the engine's frame clock, refreshed together by StartFrame so that every reader in
// a frame sees the same values.
class GameTime {
public:
    static float time;
    static float deltaTime;
    static float unscaledDeltaTime;
    static float fixedDeltaTime;
    // The engine's integer frame count, as a float.
    static float frameCount;
    static float unscaledTime;

    static void StartFrame();
};

} // namespace Corvane
