#pragma once

#include "engine/loop/Rect.h"

#include <optional>
#include <string>
#include <variant>

namespace Player {

// What the command line asks of the player.
struct PlayerOptions {
    static constexpr const char* kDefaultDevice = "Devices/SamplePhone.json";

    std::string contentFolder = CORVANE_DEFAULT_CONTENT_FOLDER;
    // Relative to the content folder.
    std::string scene = "Scenes/Launcher.scene.json";
    // The simulated phone's profile, relative to the content folder. Without one the player takes
    // kDefaultDevice when the content folder has it, else runs with no native side at all.
    std::optional<std::string> device;
    std::optional<long> frames;
    std::optional<double> seconds;
    // Where the mix is written as a WAV file; without it the mix goes nowhere.
    std::optional<std::string> audioOut;
    // The simulated screen, in pixels, and the part of it clear of notches.
    std::optional<int> screenWidth;
    std::optional<int> screenHeight;
    std::optional<Engine::Rect> safeArea;
    // A picture of the screen written after the last frame.
    std::optional<std::string> screenshot;
    bool colours = true;
    bool help = false;
};

struct OptionsError {
    std::string message;
};

// Parses argv; answers the options or a message fit to print before exiting with a failure.
std::variant<PlayerOptions, OptionsError> ParseOptions(int argc, const char* const* argv);

std::string Usage();

} // namespace Player
