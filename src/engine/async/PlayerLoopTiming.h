#pragma once

namespace Engine {

// The named points of the frame loop where awaiting code resumes.
enum class PlayerLoopTiming {
    EndOfEarlyUpdate, // after the early update's messages, starts, asset completions and web transfers
    Update,           // at the start of the update phase, before components' Update
};

} // namespace Engine
