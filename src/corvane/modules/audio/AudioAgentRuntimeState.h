#pragma once

#include "engine/base/ToText.h"

namespace Corvane {

// Where an audio agent is in its life: loading a clip, playing it, fading it out, or done.
enum class AudioAgentRuntimeState { None = 0, Loading = 1, Playing = 2, FadingOut = 3, End = 4 };

} // namespace Corvane

template <>
struct Engine::EnumNames<Corvane::AudioAgentRuntimeState> {
    static std::string_view Name(Corvane::AudioAgentRuntimeState state) {
        switch (state) {
        case Corvane::AudioAgentRuntimeState::None:
            return "None";
        case Corvane::AudioAgentRuntimeState::Loading:
            return "Loading";
        case Corvane::AudioAgentRuntimeState::Playing:
            return "Playing";
        case Corvane::AudioAgentRuntimeState::FadingOut:
            return "FadingOut";
        case Corvane::AudioAgentRuntimeState::End:
            return "End";
        }
        return "";
    }
};
