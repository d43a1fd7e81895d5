#include "PlayerOptions.h"

#include "engine/loop/Screen.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace Player {
namespace {

// Accepts the text only if all of it is one number: "12x" parses 12 but stops at the x, so it
// fails. Empty text, a leading space or plus sign, and a value too large for T fail as well.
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

// Numbers separated by `separator`, as many as `values` holds.
template <class T, std::size_t N>
bool ParseList(std::string_view text, char separator, std::array<T, N>& values) {
    for (std::size_t i = 0; i < N; ++i) {
        const auto end = i + 1 < N ? text.find(separator) : std::string_view::npos;
        if (i + 1 < N && end == std::string_view::npos) {
            return false;
        }
        const auto value = ParseNumber<T>(text.substr(0, end));
        if (!value) {
            return false;
        }
        values[i] = *value;
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return true;
}

std::optional<OptionsError> ParseScreen(std::optional<std::string_view> value, PlayerOptions& options) {
    std::array<int, 2> size{};
    if (!value || !ParseList(*value, 'x', size) || size[0] <= 0 || size[1] <= 0) {
        return OptionsError{"--screen needs a size in pixels such as 1125x2436"};
    }
    options.screenWidth = size[0];
    options.screenHeight = size[1];
    return std::nullopt;
}

std::optional<OptionsError> ParseSafeArea(std::optional<std::string_view> value, PlayerOptions& options) {
    std::array<float, 4> area{};
    if (!value || !ParseList(*value, ',', area)) {
        return OptionsError{"--safe-area needs x,y,width,height in pixels such as 0,102,1125,2202"};
    }
    options.safeArea = Engine::Rect{area[0], area[1], area[2], area[3]};
    return std::nullopt;
}

// A safe area must lie inside the screen it is given with (the default screen without --screen).
std::optional<OptionsError> CheckSafeArea(const PlayerOptions& options) {
    const int width = options.screenWidth.value_or(Engine::Screen::width());
    const int height = options.screenHeight.value_or(Engine::Screen::height());
    if (options.safeArea && !Engine::Screen::Fits(*options.safeArea, width, height)) {
        return OptionsError{"--safe-area must have an area and lie inside the " + std::to_string(width) + "x" +
                            std::to_string(height) + " screen"};
    }
    return std::nullopt;
}

} // namespace

std::string Usage() {
    return "usage: corvane-player [--content DIR] [--scene FILE] [--device FILE] [--frames N | --seconds S]\n"
           "                      [--screen WxH] [--safe-area X,Y,W,H] [--screenshot FILE.png]\n"
           "                      [--audio-out FILE.wav] [--no-colour]\n"
           "  --content DIR   content folder (default: the build's copy of content/)\n"
           "  --scene FILE    scene file under the content folder (default: Scenes/Launcher.scene.json)\n"
           "  --device FILE   simulated phone profile under the content folder (default: Devices/SamplePhone.json if "
           "there)\n"
           "  --frames N      run N frames as fast as possible, then exit\n"
           "  --seconds S     run in real time for S seconds, then exit\n"
           "  --audio-out F   write the sound mix (48 kHz stereo) to the WAV file F\n"
           "  --screen WxH    the screen's size in pixels (default 1080x1920)\n"
           "  --safe-area X,Y,W,H  the part of the screen clear of notches, in pixels from the lower-left\n"
           "                  corner (default: the whole screen)\n"
           "  --screenshot FILE.png  after the last frame, write a picture of the UI on the screen\n"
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
        } else if (arg == "--content" || arg == "--scene" || arg == "--device") {
            const auto value = next();
            if (!value || value->empty()) {
                return OptionsError{std::string(arg) + " needs a path"};
            }
            if (arg == "--device") {
                options.device = std::string(*value);
            } else {
                (arg == "--content" ? options.contentFolder : options.scene) = std::string(*value);
            }
        } else if (arg == "--audio-out") {
            const auto value = next();
            if (!value || value->empty()) {
                return OptionsError{"--audio-out needs a file path"};
            }
            if (!value->ends_with(".wav")) {
                return OptionsError{"--audio-out writes a .wav file"};
            }
            options.audioOut = std::string(*value);
        } else if (arg == "--screen" || arg == "--safe-area") {
            const auto error = arg == "--screen" ? ParseScreen(next(), options) : ParseSafeArea(next(), options);
            if (error) {
                return *error;
            }
        } else if (arg == "--screenshot") {
            const auto value = next();
            if (!value || value->empty()) {
                return OptionsError{"--screenshot needs a file name"};
            }
            options.screenshot = std::string(*value);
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
    if (auto error = CheckSafeArea(options)) {
        return *error;
    }
    return options;
}

} // namespace Player
