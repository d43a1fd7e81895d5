#pragma once

#include <optional>
#include <string>
#include <variant>

namespace Player {

// What the command line asks of the player.
struct PlayerOptions {
    std::string contentFolder = CORVANE_DEFAULT_CONTENT_FOLDER;
    // Relative to the content folder.
    std::string scene = "Scenes/Launcher.scene.json";
    std::optional<long> frames;
    std::optional<double> seconds;
    // Where the mix is written as a WAV file; without it the mix goes nowhere.
    std::optional<std::string> audioOut;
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
