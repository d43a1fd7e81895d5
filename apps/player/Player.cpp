#include "Player.h"

#include "engine/android/DeviceProfile.h"
#include "engine/android/SimulatedDevice.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ContentFolderProvider.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Console.h"
#include "engine/base/Exception.h"
#include "engine/loop/Application.h"
#include "engine/loop/PlayerLoop.h"
#include "engine/loop/Screen.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/ScreenPicture.h"
#include "launcher/LauncherTypes.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <thread>

namespace Player {

std::atomic<bool> Player::s_StopRequested{false};

Player::Player(const PlayerOptions& options) : m_Options(options), m_Content(options.contentFolder) {}

void Player::RequestStop() noexcept {
    // Relaxed order is enough because the flag publishes no other data.
    s_StopRequested.store(true, std::memory_order_relaxed);
}

int Player::Run() {
    Launcher::RegisterSceneTypes();
    Engine::Application::SetDataPath((m_Content.Root() / "Assets").generic_string());
    Engine::AssetStore::AddResourceLocator(Engine::ContentFolderProvider::Create(m_Content.Root()));
    Engine::Resources::SetFolder(m_Content.Root() / "Resources");
    InstallDevice();
    // After the device profile: a screen given on the command line wins over the phone's own.
    if (m_Options.screenWidth && m_Options.screenHeight) {
        Engine::Screen::SetResolution(*m_Options.screenWidth, *m_Options.screenHeight);
    }
    if (m_Options.safeArea) {
        Engine::Screen::SetSafeArea(*m_Options.safeArea);
    }
    Engine::SceneFile::SetAssetResolver([this](const std::string& path) { return m_Content.LoadAsset(path); });
    OpenAudioOut();
    Engine::SceneFile::Load(m_Content.Resolve(m_Options.scene));

    if (m_Options.frames) {
        RunFrames();
    } else {
        RunRealTime();
    }
    // A picture that cannot be written still lets the app quit before the failure is reported, so
    // the scene is taken down in order rather than by the process's exit.
    std::exception_ptr pictureFailure;
    if (m_Options.screenshot) {
        try {
            Engine::UI::ScreenPicture::WritePng(*m_Options.screenshot);
            Engine::Console::Log("Wrote the picture of the screen to " + *m_Options.screenshot);
        } catch (const Engine::IOException&) {
            pictureFailure = std::current_exception();
        }
    }
    if (!Engine::Application::IsQuitting()) {
        Engine::Application::Quit();
    }
    if (m_AudioOut) {
        Engine::AudioEngine::SetOutput({});
        m_AudioOut->Close();
        Engine::Console::Log("Wrote " + std::to_string(m_AudioOut->FramesWritten()) + " frames of sound to " +
                             *m_Options.audioOut);
    }
    if (pictureFailure) {
        std::rethrow_exception(pictureFailure);
    }
    if (m_AudioOutFailed) {
        // A recording cut short is not a successful run.
        return 1;
    }
    return 0;
}

void Player::OpenAudioOut() {
    if (!m_Options.audioOut) {
        return;
    }
    m_AudioOut = std::make_unique<Engine::AudioFileWriter>(*m_Options.audioOut, Engine::AudioEngine::kOutputChannels,
                                                           Engine::AudioEngine::kOutputRate);
    Engine::AudioEngine::SetOutput([this](std::span<const float> block) {
        if (m_AudioOutFailed) {
            return;
        }
        try {
            m_AudioOut->Write(block);
        } catch (const Engine::IOException& error) {
            // Once: a full disk would otherwise fail every frame.
            m_AudioOutFailed = true;
            Engine::Console::LogError(error.Message() + " The rest of the run's sound is not written.");
        }
    });
}

// The phone the native side simulates. A profile asked for that is missing or malformed stops the player.
void Player::InstallDevice() {
    const std::filesystem::path path = m_Content.Resolve(m_Options.device.value_or(PlayerOptions::kDefaultDevice));
    if (!m_Options.device && !std::filesystem::exists(path)) {
        return;
    }
    Engine::DeviceProfile profile = Engine::DeviceProfile::Load(path.string());
    if (profile.screen) {
        Engine::Screen::SetResolution(profile.screen->width, profile.screen->height);
    }
    if (profile.safeArea) {
        Engine::Screen::SetSafeArea(*profile.safeArea);
    }
    Engine::SimulatedDevice::Install(std::move(profile));
}

float Player::FrameSeconds() {
    const int rate = Engine::Application::targetFrameRate();
    // A rate of zero or below falls back to 60, which also keeps the division valid.
    return 1.0f / static_cast<float>(rate > 0 ? rate : 60);
}

bool Player::ShouldStop() {
    return s_StopRequested.load(std::memory_order_relaxed) || Engine::Application::IsQuitting();
}

// As fast as the machine goes, each frame one target-rate step of game time.
void Player::RunFrames() {
    for (long frame = 0; frame < *m_Options.frames && !ShouldStop(); ++frame) {
        Engine::PlayerLoop::RunFrame(FrameSeconds());
    }
}

// Frames paced at the target rate, each given the wall time since the previous one.
void Player::RunRealTime() {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    Clock::time_point previous = start;
    while (!ShouldStop()) {
        const Clock::time_point now = Clock::now();
        // Checked before the frame, so a limit of 0 seconds runs none.
        if (m_Options.seconds && std::chrono::duration<double>(now - start).count() >= *m_Options.seconds) {
            break;
        }
        Engine::PlayerLoop::RunFrame(std::chrono::duration<float>(now - previous).count());
        previous = now;
        const auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(FrameSeconds()));
        // The deadline counts from the start of the frame, so its work is part of the step: at 60
        // frames a second, 5 ms of work leaves about 11.7 ms of sleep. After an overlong frame the
        // sleep returns at once, and the next deadline starts from a new now, so lost time is not
        // caught up with a burst of frames.
        std::this_thread::sleep_until(now + step);
    }
}

} // namespace Player
