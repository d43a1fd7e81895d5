#pragma once

namespace Engine {

// The frame clock. Frames advance it (PlayerLoop::RunFrame); nothing reads the wall clock, so a
// test decides every delta. Sums are kept in double precision and read as float.
class Time {
public:
    static float time();
    static double timeAsDouble();
    // The scaled delta of the frame; fixedDeltaTime() while fixed steps run.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float unscaledTime();
    static float fixedDeltaTime();
    // ArgumentOutOfRangeException unless positive: a zero step would never finish a frame.
    static void SetFixedDeltaTime(float seconds);
    static int frameCount();
    static float timeScale();
    // Stored as given, negative values included; a scale of 0 or below stops scaled time's fixed steps.
    static void SetTimeScale(float scale);
    static bool InFixedTimeStep();

private:
    friend class PlayerLoop;

    static void BeginFrame(float unscaledDeltaSeconds);
    // Takes one fixed step out of the scaled time gathered so far, when a whole one is there.
    static bool TakeFixedStep();
    static void SetInFixedTimeStep(bool inStep);
    static void Reset();
};

} // namespace Engine
