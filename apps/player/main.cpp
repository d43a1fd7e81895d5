/*
 * Process entry: parses the options, sets up the console and signals, then runs the player. The
 * exit code is 2 for bad arguments, 1 for an exception and otherwise what Run answers, with 0 for
 * help.
 */
#include "Player.h"
#include "PlayerOptions.h"
#include "engine/base/Console.h"
#include "engine/base/Exception.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>

#include <unistd.h>

namespace {

extern "C" void OnInterrupt(int) {
    Player::Player::RequestStop();
}

int Fail(const std::string& message, int code) {
    std::fprintf(stderr, "corvane-player: %s\n", message.c_str());
    return code;
}

} // namespace

int main(int argc, char** argv) {
    const auto parsed = Player::ParseOptions(argc, argv);
    if (const auto* error = std::get_if<Player::OptionsError>(&parsed)) {
        return Fail(error->message + "\n" + Player::Usage(), 2);
    }
    const auto& options = std::get<Player::PlayerOptions>(parsed);
    if (options.help) {
        std::puts(Player::Usage().c_str());
        return 0;
    }

    // Colours need both the option and a terminal on stdout, so piped output stays plain.
    const bool colours = options.colours && isatty(STDOUT_FILENO) != 0;
    Engine::Console::SetSink(std::make_shared<Engine::TerminalConsoleSink>(colours));
    // Installed before the scene loads: an interrupt during loading sets the flag, and the frame
    // loop then ends before its first frame.
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);

    try {
        Player::Player player(options);
        return player.Run();
    } catch (const std::exception&) {
        return Fail(Engine::DescribeException(std::current_exception()), 1);
    }
}
