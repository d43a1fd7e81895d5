#pragma once

#include "ContentFolder.h"
#include "PlayerOptions.h"

#include <atomic>

namespace Player {

// Loads the scene and runs frames until the options' limit, an interrupt or the application quits.
class Player {
public:
    explicit Player(const PlayerOptions& options);

    // Answers the process's exit code.
    int Run();

    // Safe from a signal handler: the frame loop stops after the current frame.
    static void RequestStop() noexcept;

private:
    void RunFrames();
    void RunRealTime();
    static float FrameSeconds();
    static bool ShouldStop();

    PlayerOptions m_Options;
    ContentFolder m_Content;
    static std::atomic<bool> s_StopRequested;
};

} // namespace Player
