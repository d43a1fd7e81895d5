/*
 * Sends log calls at three severities through two private writers, one for finished text and one
 * for a format with arguments. Both writers test the same flag before they do anything, so a new
 * logging method should go through one of them to keep obeying it.
 */
#pragma once

#include "corvane/sdk/common/NativeConfig.h"
#include "corvane/utils/Utility.h"
#include "engine/base/Console.h"

#include <string_view>

namespace SDK::Common {

// The bridge's logger: engine console lines, written only while NativeConfig::LOG_ENABLE is on. The
// Format forms use the framework's composite formatting ({0}, {1}, ...).
class YLogger {
public:
    static void Log(std::string_view text) { Write(Engine::LogType::Log, text); }
    static void LogWarning(std::string_view text) { Write(Engine::LogType::Warning, text); }
    static void LogError(std::string_view text) { Write(Engine::LogType::Error, text); }

    template <class... Args>
    static void LogFormat(const char* format, const Args&... args) {
        WriteFormat(Engine::LogType::Log, format, args...);
    }
    template <class... Args>
    static void LogWarningFormat(const char* format, const Args&... args) {
        WriteFormat(Engine::LogType::Warning, format, args...);
    }
    template <class... Args>
    static void LogErrorFormat(const char* format, const Args&... args) {
        WriteFormat(Engine::LogType::Error, format, args...);
    }

private:
    // Being constexpr, this needs LOG_ENABLE to be a compile-time constant; a flag changed at run
    // time would not fit here.
    static constexpr bool logEnable() { return NativeConfig::LOG_ENABLE; }

    static void Write(Engine::LogType type, std::string_view text) {
        if (logEnable()) {
            Engine::Console::Write(type, text);
        }
    }

    template <class... Args>
    static void WriteFormat(Engine::LogType type, const char* format, const Args&... args) {
        // The test comes before formatting, so a disabled logger never builds the text. Callers
        // still evaluate their arguments: NativeReceiver prepares its masked text either way.
        if (logEnable()) {
            Engine::Console::Write(type, Corvane::Utils::Utility::Text::Format(format, args...).Value());
        }
    }
};

} // namespace SDK::Common
