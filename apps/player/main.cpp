#include "engine/base/Console.h"

#include <memory>

int main() {
    Engine::Console::SetSink(std::make_shared<Engine::TerminalConsoleSink>(true));
    Engine::Console::Log("<color=#00FF00>corvane-player</color>");
    return 0;
}
