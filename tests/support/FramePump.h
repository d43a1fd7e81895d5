#pragma once

#include <chrono>
#include <functional>

namespace Testing {

// Runs count frames of delta seconds each.
void RunFrames(int count, float delta);

// Runs frames of delta seconds until done() answers true or bound of wall time has passed; answers
// done(). For waiting on work that other threads hand to the main thread.
bool RunFramesUntil(const std::function<bool()>& done, std::chrono::milliseconds bound = std::chrono::seconds(20),
                    float delta = 0.015625f);

} // namespace Testing
