#include "support/corvane/PostedWork.h"

#include "corvane/utils/task/GameTaskUtil.h"
#include "support/FramePump.h"

#include <memory>

namespace Testing {

void RunPostedWork() {
    // The queue runs in order, so once this marker has run, so has everything before it.
    const auto ran = std::make_shared<bool>(false);
    Corvane::Utils::GameTaskUtil::RunInMainThread([ran] { *ran = true; });
    RunFramesUntil([&] { return *ran; });
}

} // namespace Testing
