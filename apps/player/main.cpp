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

volatile std::sig_atomic_t g_StopSignal = 0;

extern "C" void OnStopSignal(int number) {
    g_StopSignal = number;
    Player::Player::RequestStop();
}

// The first SIGINT or SIGTERM ends the run after the current frame. Without SA_RESTART a call the
// signal interrupts fails rather than resumes, so a waiting run gets back to the frame loop; with
// SA_RESETHAND a second signal ends the process at once, for a run that never gets back there.
void InstallStopHandlers() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (const int number : {SIGINT, SIGTERM}) {
        sigaction(number, &action, nullptr);
    }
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

    const bool colours = options.colours && isatty(STDOUT_FILENO) != 0;
    Engine::Console::SetSink(std::make_shared<Engine::TerminalConsoleSink>(colours));
    InstallStopHandlers();

    try {
        Player::Player player(options);
        const int code = player.Run();
        // A stopped run exits as the shell reports a signal, so a caller can tell it from a finished one.
        return g_StopSignal != 0 ? 128 + g_StopSignal : code;
    } catch (const std::exception&) {
        return Fail(Engine::DescribeException(std::current_exception()), 1);
    }
}
