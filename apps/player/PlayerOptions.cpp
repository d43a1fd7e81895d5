#include "PlayerOptions.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace Player {
namespace {

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const auto* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string Usage() {
    return "usage: corvane-player [--content DIR] [--scene FILE] [--frames N | --seconds S] [--audio-out FILE.wav]\n"
           "                     [--no-colour]\n"
           "  --content DIR   content folder (default: the build's copy of content/)\n"
           "  --scene FILE    scene file under the content folder (default: Scenes/Launcher.scene.json)\n"
           "  --frames N      run N frames as fast as possible, then exit\n"
           "  --seconds S     run in real time for S seconds, then exit\n"
           "  --audio-out F   write the sound mix (48 kHz stereo) to the WAV file F\n"
           "  --no-colour     write the console without colours\n"
           "Without --frames or --seconds the player runs in real time until interrupted.";
}

std::variant<PlayerOptions, OptionsError> ParseOptions(int argc, const char* const* argv) {
    PlayerOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const auto next = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--no-colour" || arg == "--no-color") {
            options.colours = false;
        } else if (arg == "--content" || arg == "--scene") {
            const auto value = next();
            if (!value || value->empty()) {
                return OptionsError{std::string(arg) + " needs a path"};
            }
            (arg == "--content" ? options.contentFolder : options.scene) = std::string(*value);
        } else if (arg == "--audio-out") {
            const auto value = next();
            if (!value || value->empty()) {
                return OptionsError{"--audio-out needs a file path"};
            }
            if (!value->ends_with(".wav")) {
                return OptionsError{"--audio-out writes a .wav file"};
            }
            options.audioOut = std::string(*value);
        } else if (arg == "--frames") {
            const auto value = next();
            const auto frames = value ? ParseNumber<long>(*value) : std::nullopt;
            if (!frames || *frames < 0) {
                return OptionsError{"--frames needs a whole number of frames, 0 or more"};
            }
            options.frames = frames;
        } else if (arg == "--seconds") {
            const auto value = next();
            const auto seconds = value ? ParseNumber<double>(*value) : std::nullopt;
            if (!seconds || !std::isfinite(*seconds) || *seconds < 0) {
                return OptionsError{"--seconds needs a number of seconds, 0 or more"};
            }
            options.seconds = seconds;
        } else {
            return OptionsError{"unknown argument '" + std::string(arg) + "'"};
        }
    }
    if (options.frames && options.seconds) {
        return OptionsError{"--frames and --seconds cannot be combined"};
    }
    return options;
}

} // namespace Player
