#include "support/FramePump.h"

#include "engine/loop/PlayerLoop.h"

#include <thread>

namespace Testing {

void RunFrames(int count, float delta) {
    for (int frame = 0; frame < count; ++frame) {
        Engine::PlayerLoop::RunFrame(delta);
    }
}

bool RunFramesUntil(const std::function<bool()>& done, std::chrono::milliseconds bound, float delta) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return done();
        }
        Engine::PlayerLoop::RunFrame(delta);
        std::this_thread::yield();
    }
    return true;
}

} // namespace Testing
