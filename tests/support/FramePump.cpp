#include "support/FramePump.h"

#include "corvane/utils/task/GameTaskUtil.h"
#include "engine/loop/PlayerLoop.h"

#include <memory>
#include <thread>

namespace Testing {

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

void RunPostedWork() {
    // The queue runs in order, so once this marker has run, so has everything before it.
    const auto ran = std::make_shared<bool>(false);
    Corvane::Utils::GameTaskUtil::RunInMainThread([ran] { *ran = true; });
    RunFramesUntil([&] { return *ran; });
}

} // namespace Testing
