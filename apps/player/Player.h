#pragma once

#include "ContentFolder.h"
#include "PlayerOptions.h"
#include "engine/audio/AudioFileWriter.h"

#include <atomic>
#include <memory>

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
    void InstallDevice();
    void RunFrames();
    void RunRealTime();
    static float FrameSeconds();
    static bool ShouldStop();

    void OpenAudioOut();

    PlayerOptions m_Options;
    std::unique_ptr<Engine::AudioFileWriter> m_AudioOut;
    bool m_AudioOutFailed = false;
    ContentFolder m_Content;
    static std::atomic<bool> s_StopRequested;
};

} // namespace Player
